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
    std::string bytes;
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            throw EngineError(dbf::tableMessage(tableName, describeErrno(error)));
        }
        if (n == 0) break;  // the file shrank while we read it
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return bytes;
}

}  // namespace store
