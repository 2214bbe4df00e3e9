// Writing table files: creating a whole table, and the three changes the editor posts (append a row,
// rewrite a row, mark a row deleted). Each change locks the file, writes, syncs to disk and unlocks
// before it returns, so a posted row survives a crash of the program at any later moment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dbf_format.h"

namespace store::dbf {

// Writes a new table (replacing any file of that name) with character fields and rows, each row
// holding one value per field. A value wider than its field is refused.
void createTable(const std::filesystem::path& path, const std::vector<FieldSpec>& fields,
                 const std::vector<std::vector<std::string>>& rows);

// A record's bytes: the flag byte and every value blank-padded to its width.
std::string encodeRecord(const std::vector<FieldSpec>& fields, const std::vector<std::string>& values,
                         const std::string& tableName);

class Writer {
public:
    // Changes to the table at path, whose layout (header and record length) the caller has read.
    Writer(std::filesystem::path path, uint16_t headerLength, uint16_t recordLength);

    // Appends a record and returns its row number.
    uint32_t append(const std::string& record);
    // Rewrites the record of a row in place, keeping its flag byte.
    void rewrite(uint32_t row, const std::string& record);
    // Marks a row deleted.
    void markDeleted(uint32_t row);

private:
    class Session;

    std::filesystem::path path_;
    std::string tableName_;
    uint16_t headerLength_;
    uint16_t recordLength_;
};

}  // namespace store::dbf
