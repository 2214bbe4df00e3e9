// A DBF table read into memory: the checked header and the rows, read by number and field.
// Values are views into the image, valid while it lives.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "dbf_format.h"

namespace store::dbf {

class Image {
  public:
    // Reads and checks a table file, its header and the rows the header counts; the table's name in
    // messages is the file name.
    static Image load(const std::filesystem::path& path);
    // Checks bytes already in memory (tests, fuzzing).
    static Image fromBytes(std::string bytes, std::string tableName);

    const std::string& tableName() const { return tableName_; }
    const Header& header() const { return header_; }
    size_t rowCount() const { return header_.recordCount; }
    bool isDeleted(size_t row) const { return record(row)[0] == static_cast<char>(kDeletedFlag); }
    std::string_view record(size_t row) const {
        return {bytes_.data() + header_.headerLength + row * header_.recordLength,
                header_.recordLength};
    }
    // The value of a field: its text without the blanks (or NULs) that pad it.
    std::string_view value(size_t row, size_t field) const;
    size_t latField() const { return lat_; }
    size_t rusField() const { return rus_; }

  private:
    Image(std::string bytes, std::string tableName);

    std::string bytes_;
    std::string tableName_;
    Header header_;
    size_t lat_ = 0;
    size_t rus_ = 0;
};

// The end of the message that refuses a table too large for memory.
extern const char* const kTableTooLarge;

// A field's text without the padding at its end.
std::string_view trimPadding(std::string_view text);

}  // namespace store::dbf
