// Reading a table file: the header is judged from the file's first bytes alone, and every row it
// counts is checked to lie in the file before anything is allocated by that count. RowReader then
// gives the records in chunks of whole rows through one small buffer, so a scan never holds the
// whole file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "dbf_format.h"
#include "file_io.h"

namespace store::dbf {

// A table file open for reading, with its checked header.
struct TableFile {
    File file;
    Header header;
    FileIdentity identity;
    // Where the rows the header counts end; the file is at least that long.
    uint64_t rowsEnd() const {
        return uint64_t{header.headerLength} + uint64_t{header.recordCount} * header.recordLength;
    }
};

// Opens and checks the table at path; its name in messages is the file name.
TableFile openTableFile(const std::filesystem::path& path);

class RowReader {
  public:
    explicit RowReader(const std::filesystem::path& path);

    const std::string& tableName() const { return tableName_; }
    const Header& header() const { return table_.header; }
    FileIdentity identity() const { return table_.identity; }
    size_t rowCount() const { return table_.header.recordCount; }
    size_t latField() const { return lat_; }
    size_t rusField() const { return rus_; }

    // The next rows: sets records to the first one and returns how many follow it back to back
    // (header().recordLength bytes each); 0 after the last row. Throws when the file shrinks.
    // At least kReadAhead readable bytes follow the last of them.
    static constexpr size_t kReadAhead = 16;
    size_t next(const char*& records);

  private:
    std::string tableName_;
    TableFile table_;
    size_t lat_ = 0;
    size_t rus_ = 0;
    size_t nextRow_ = 0;
    size_t chunkRows_ = 0;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace store::dbf
