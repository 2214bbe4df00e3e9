// Writing a saved list through a checked, buffered file.
#include "list_file.h"

#include <cstdint>

#include "store/file_io.h"

namespace exporter {
namespace {

constexpr size_t kSecondColumn = 50;
constexpr size_t kBufferSize = 64 * 1024;

// A file written through a buffer; every system call is checked.
class CheckedFile {
  public:
    explicit CheckedFile(const std::string& path)
        : file_(path, store::File::Mode::Create, store::FileName::file(path)) {}

    void write(std::string_view bytes) {
        buffer_ += bytes;
        if (buffer_.size() >= kBufferSize) flush();
    }

    void close() {
        flush();
        file_.sync();
        file_.close();
    }

  private:
    void flush() {
        file_.writeAt(buffer_.data(), buffer_.size(), written_);
        written_ += buffer_.size();
        buffer_.clear();
    }

    store::File file_;
    uint64_t written_ = 0;
    std::string buffer_;
};

}  // namespace

const std::string kRule(78, '-');

std::string headerLine(std::string_view keyPhrase, size_t recordCount) {
    return "[Sermovox 1.0] Searching keys: \"" + std::string(keyPhrase) +
           "\". Records found: " + std::to_string(recordCount) + ".\r\n";
}

std::string rowLine(std::string_view first, std::string_view second) {
    std::string line(first);
    if (line.size() < kSecondColumn) line.append(kSecondColumn - line.size(), ' ');
    line += second;
    line += "\r\n";
    return line;
}

void saveList(const std::string& path, std::string_view keyPhrase, RowSource& rows) {
    CheckedFile file(path);
    file.write(headerLine(keyPhrase, rows.recordCount()));
    file.write("\r\n" + kRule + "\r\n");
    rows.first();
    size_t count = rows.recordCount();
    for (size_t i = 0; i < count; ++i) {
        file.write(rowLine(rows.firstText(), rows.secondText()));
        rows.next();
    }
    file.write(kRule);
    file.close();
}

}  // namespace exporter
