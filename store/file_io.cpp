// Checked, self-closing file descriptors.
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dbf_header.h"
#include "engine_error.h"

namespace store {
namespace {

constexpr const char* kNotRegular = "это не обычный файл (канал, устройство или сокет)";
constexpr const char* kFolder = "это папка, а не файл";

int openFlags(File::Mode mode) {
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (mode) {
        case File::Mode::Read:
            return flags | O_RDONLY;
        case File::Mode::ReadWrite:
            return flags | O_RDWR;
        case File::Mode::Create:
            return flags | O_WRONLY | O_CREAT;
    }
    return flags;
}

const char* openFailure(File::Mode mode) {
    switch (mode) {
        case File::Mode::Read:
            return "";
        case File::Mode::ReadWrite:
            return "не удается открыть файл для записи: ";
        case File::Mode::Create:
            return "не удается создать файл: ";
    }
    return "";
}

}  // namespace

std::string describeErrno(int error) {
    switch (error) {
        case 0:
            return "ошибка ввода-вывода";
        case ENOENT:
            return "файл не найден";
        case EACCES:
        case EPERM:
            return "нет доступа к файлу";
        case EISDIR:
            return kFolder;
        case ENXIO:
            return kNotRegular;  // a pipe nobody reads, a device that is not there
        case ENOSPC:
            return "нет места на диске";
        case EDQUOT:
            return "превышена квота диска";
        case EFBIG:
            return "файл слишком велик";
        case EROFS:
            return "файл только для чтения";
        default:
            return std::string("ошибка ввода-вывода (") + std::strerror(error) + ")";
    }
}

std::string FileName::message(const std::string& what) const {
    if (table_) return dbf::tableMessage(name_, what);
    return "Файл \"" + name_ + "\": " + what + ".";
}

void FileName::fail(const std::string& what) const { throw EngineError(message(what)); }

void FileName::fail(const std::string& what, int error) const { fail(what + describeErrno(error)); }

File::File(int fd, FileName name) : fd_(fd), name_(std::move(name)) {}

File::File(const std::filesystem::path& path, Mode mode, FileName name)
    : File(::open(path.c_str(), openFlags(mode), 0644), std::move(name)) {
    // The object is whole here: whatever fails below, the destructor closes the descriptor.
    if (fd_ < 0) name_.fail(openFailure(mode), errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) name_.fail(openFailure(mode), errno);
    if (!S_ISREG(st.st_mode))
        name_.fail(std::string(openFailure(mode)) + (S_ISDIR(st.st_mode) ? kFolder : kNotRegular));
    // A regular file never blocks; the flag only kept the opening from waiting.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    if (mode == Mode::Create) truncate(0);
}

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

File::File(File&& other) noexcept : fd_(other.fd_), name_(std::move(other.name_)) {
    other.fd_ = -1;
}

FileIdentity File::identity() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) name_.fail("", errno);
    return {st.st_dev, st.st_ino};
}

uint64_t File::size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) name_.fail("", errno);
    return static_cast<uint64_t>(st.st_size);
}

size_t File::readAt(char* data, size_t size, uint64_t offset) const {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd_, data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) name_.fail("чтение не удалось: ", errno);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void File::writeAt(const char* data, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) name_.fail("запись не удалась: ", errno);
        if (n == 0)
            name_.fail("запись не удалась: записано " + std::to_string(done) + " байт из " +
                       std::to_string(size));
        done += static_cast<size_t>(n);
    }
}

void File::truncate(uint64_t size) {
    int result;
    do result = ::ftruncate(fd_, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    if (result != 0) name_.fail("запись не удалась: ", errno);
}

void File::sync() {
    // Some file systems cannot sync; that is no failure of the write.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP)
        name_.fail("запись на диск не удалась: ", errno);
}

void File::close() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) name_.fail("запись не удалась: ", errno);
}

}  // namespace store
