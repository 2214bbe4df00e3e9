// The saved list file: Windows-1251 text with CR LF line ends — a header line with the key phrase
// and the record count, an empty line, a rule of 78 hyphens, one line a row (first text, blanks to
// column 50, second text) and a closing rule with no line end. Bytes are written exactly as given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace exporter {

std::string headerLine(std::string_view keyPhrase, size_t recordCount);  // with its CR LF
std::string rowLine(std::string_view first, std::string_view second);    // with its CR LF
extern const std::string kRule;                                          // 78 hyphens

// The rows of the list as the save walks them: first row, then next, reading the current row's
// texts.
class RowSource {
  public:
    virtual ~RowSource() = default;
    virtual size_t recordCount() = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual std::string firstText() = 0;
    virtual std::string secondText() = 0;
};

// Writes the list to path, replacing a file of that name; only a regular file is written, a pipe, a
// device or a folder is refused at once (without waiting for a reader). Creation, every write, the
// sync and the close are checked; the first failure throws store::EngineError naming the file, and
// what reached the disk before stays there.
void saveList(const std::string& path, std::string_view keyPhrase, RowSource& rows);

}  // namespace exporter
