// A table read row by row for a statement: the header is checked as Image::load checks it (with the
// same errors), then the records arrive in chunks of whole rows through one small buffer, so a scan
// never holds the whole file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "dbf_format.h"

namespace store::dbf {

class RowReader {
public:
    explicit RowReader(const std::filesystem::path& path);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    const std::string& tableName() const { return tableName_; }
    const Header& header() const { return header_; }
    size_t rowCount() const { return header_.recordCount; }
    size_t latField() const { return lat_; }
    size_t rusField() const { return rus_; }

    // The next rows: sets records to the first one and returns how many follow it back to back
    // (header().recordLength bytes each); 0 after the last row. Throws when the file shrinks.
    // At least kReadAhead readable bytes follow the last of them.
    static constexpr size_t kReadAhead = 16;
    size_t next(const char*& records);

private:
    std::string tableName_;
    int fd_ = -1;
    Header header_;
    size_t lat_ = 0;
    size_t rus_ = 0;
    size_t nextRow_ = 0;
    size_t chunkRows_ = 0;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace store::dbf
