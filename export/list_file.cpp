// Writing a saved list through a checked, buffered file.
#include "list_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine_error.h"
#include "file_io.h"

namespace exporter {
namespace {

constexpr size_t kSecondColumn = 50;
constexpr size_t kBufferSize = 64 * 1024;

std::string fileMessage(const std::string& path, const std::string& what) {
    return "Файл \"" + path + "\": " + what + ".";
}

// A file written through a buffer; every system call is checked.
class CheckedFile {
public:
    explicit CheckedFile(const std::string& path) : path_(path) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) fail("не удается создать файл: ");
    }
    ~CheckedFile() {
        if (fd_ >= 0) ::close(fd_);
    }

    void write(std::string_view bytes) {
        buffer_ += bytes;
        if (buffer_.size() >= kBufferSize) flush();
    }

    void close() {
        flush();
        // Devices and some file systems cannot sync; that is no failure of the save.
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) fail("запись не удалась: ");
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) fail("запись не удалась: ");
    }

private:
    void flush() {
        size_t done = 0;
        while (done < buffer_.size()) {
            ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) fail("запись не удалась: ");
            done += static_cast<size_t>(n);
        }
        buffer_.clear();
    }

    [[noreturn]] void fail(const std::string& what) {
        throw store::EngineError(fileMessage(path_, what + store::describeErrno(errno)));
    }

    std::string path_;
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace

const std::string kRule(78, '-');

std::string headerLine(std::string_view keyPhrase, size_t recordCount) {
    return "[Sermovox 1.0] Searching keys: \"" + std::string(keyPhrase) + "\". Records found: " +
           std::to_string(recordCount) + ".\r\n";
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
