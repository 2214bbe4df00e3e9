// Writing table files: creating a whole table, and the three changes the editor posts (append a
// row, rewrite a row, mark a row deleted). Each change locks the file, writes, syncs to disk and
// unlocks before it returns, so a posted row survives a crash of the program at any later moment. A
// change by row number first checks, under the lock, that the record on disk is still the one the
// caller read, so that it never lands on a row another program changed, deleted or moved meanwhile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dbf_format.h"
#include "file_io.h"

namespace store::dbf {

// Writes a new table (replacing any file of that name) with character fields and rows, each row
// holding one value per field. A value wider than its field is refused.
void createTable(const std::filesystem::path& path, const std::vector<FieldSpec>& fields,
                 const std::vector<std::vector<std::string>>& rows);

// A record's bytes: the flag byte and every value blank-padded to its width.
std::string encodeRecord(const std::vector<FieldSpec>& fields,
                         const std::vector<std::string>& values, const std::string& tableName);

// The record of a new row: every field holding the bytes an empty value has in its layout (blanks
// for text, numbers, dates and dBASE memo numbers; zeros for binary fields such as a Visual FoxPro
// memo pointer or integer).
std::string emptyRecord(const Header& header);

// The table file as the caller read it: its layout, its row count then, and which file it was.
struct ReadState {
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    uint32_t recordCount = 0;
    FileIdentity identity;
};

class Writer {
  public:
    Writer(std::filesystem::path path, ReadState read);

    // Appends a record and returns its row number. A refused append leaves the file as it was.
    uint32_t append(const std::string& record);
    // Rewrites a row whose record was read as before, keeping its flag byte.
    void rewrite(uint32_t row, const std::string& before, const std::string& record);
    // Marks a row deleted whose record was read as before.
    void markDeleted(uint32_t row, const std::string& before);

  private:
    class Session;

    std::filesystem::path path_;
    std::string tableName_;
    ReadState read_;
};

}  // namespace store::dbf
