// Whole-file reads with errors that name the table.
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dbf_header.h"
#include "engine_error.h"

namespace store {

std::string describeErrno(int error) {
    switch (error) {
        case ENOENT: return "файл не найден";
        case EACCES: case EPERM: return "нет доступа к файлу";
        case EISDIR: return "это папка, а не файл";
        case ENOSPC: return "нет места на диске";
        case EROFS: return "файл только для чтения";
        default: return std::string("ошибка ввода-вывода (") + std::strerror(error) + ")";
    }
}

std::string readWholeFile(const std::filesystem::path& path, const std::string& tableName) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EngineError(dbf::tableMessage(tableName, describeErrno(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw EngineError(dbf::tableMessage(tableName, describeErrno(error)));
    }
    // Read to the end, also past the size the file had a moment ago: another program appends a row
    // before it counts it in the header, so every row the header read here counts is read after it.
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(bytes.size() + 65536);
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            throw EngineError(dbf::tableMessage(tableName, describeErrno(error)));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return bytes;
}

}  // namespace store
