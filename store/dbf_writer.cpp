// Locked, synced writes to table files.
#include "dbf_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "dbf_header.h"
#include "engine_error.h"
#include "file_io.h"

namespace store::dbf {
namespace {

// How long a change waits for another program's lock before it gives up.
constexpr auto kLockPatience = std::chrono::milliseconds(500);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

[[noreturn]] void fail(const std::string& table, const std::string& what) {
    throw EngineError(tableMessage(table, what));
}

void writeAll(int fd, const char* data, size_t size, off_t offset, const std::string& table) {
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(table, "запись не удалась: " + describeErrno(errno));
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

void readAll(int fd, char* data, size_t size, off_t offset, const std::string& table) {
    while (size > 0) {
        ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(table, "чтение не удалось: " + describeErrno(errno));
        if (n == 0) fail(table, "файл короче, чем его записи");
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

void syncFile(int fd, const std::string& table) {
    if (::fsync(fd) != 0) fail(table, "запись на диск не удалась: " + describeErrno(errno));
}

}  // namespace

std::string encodeRecord(const std::vector<FieldSpec>& fields, const std::vector<std::string>& values,
                         const std::string& table) {
    std::string record(1, static_cast<char>(kActiveFlag));
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& v = i < values.size() ? values[i] : std::string();
        if (v.size() > fields[i].width)
            fail(table, "значение длиннее поля " + fields[i].name + " (" + std::to_string(fields[i].width) +
                            " символов)");
        record += v;
        record.append(fields[i].width - v.size(), ' ');
    }
    return record;
}

void createTable(const std::filesystem::path& path, const std::vector<FieldSpec>& fields,
                 const std::vector<std::vector<std::string>>& rows) {
    std::string table = path.filename().string();
    std::string bytes = encodeHeader(fields, static_cast<uint32_t>(rows.size()));
    for (const auto& row : rows) bytes += encodeRecord(fields, row, table);
    bytes += static_cast<char>(kEndOfFile);

    std::filesystem::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail(table, "не удается создать файл: " + describeErrno(errno));
    try {
        writeAll(fd, bytes.data(), bytes.size(), 0, table);
        syncFile(fd, table);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) fail(table, "не удается создать файл: " + describeErrno(errno));
}

// One locked change: opens the file, takes the write lock (waiting briefly for another program),
// and releases both when it ends.
class Writer::Session {
public:
    explicit Session(const Writer& w) : table_(w.tableName_) {
        fd_ = ::open(w.path_.c_str(), O_RDWR | O_CLOEXEC);
        if (fd_ < 0) fail(table_, "не удается открыть файл для записи: " + describeErrno(errno));
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        auto deadline = std::chrono::steady_clock::now() + kLockPatience;
        while (::fcntl(fd_, F_SETLK, &lock) != 0) {
            if ((errno != EACCES && errno != EAGAIN) || std::chrono::steady_clock::now() >= deadline) {
                ::close(fd_);
                fail(table_, "таблица заблокирована другой программой");
            }
            std::this_thread::sleep_for(kLockPoll);
        }
        try {
            readLayout(w);
        } catch (...) {
            ::close(fd_);
            throw;
        }
    }
    ~Session() { ::close(fd_); }  // closing the descriptor releases the lock

    int fd() const { return fd_; }
    void readLayout(const Writer& w) {
        char header[kHeaderSize];
        readAll(fd_, header, sizeof header, 0, table_);
        if (readU16(header + kHeaderLengthOffset) != w.headerLength_ ||
            readU16(header + kRecordLengthOffset) != w.recordLength_)
            fail(table_, "структура файла изменилась, откройте таблицу заново");
        recordCount_ = readU32(header + kRecordCountOffset);
    }
    uint32_t recordCount() const { return recordCount_; }

private:
    std::string table_;
    int fd_ = -1;
    uint32_t recordCount_ = 0;
};

Writer::Writer(std::filesystem::path path, uint16_t headerLength, uint16_t recordLength)
    : path_(std::move(path)), tableName_(path_.filename().string()), headerLength_(headerLength),
      recordLength_(recordLength) {}

uint32_t Writer::append(const std::string& record) {
    if (record.size() != recordLength_) fail(tableName_, "неверная длина записи");
    Session s(*this);
    uint32_t row = s.recordCount();
    off_t at = static_cast<off_t>(headerLength_) + static_cast<off_t>(row) * recordLength_;
    struct stat st {};
    if (::fstat(s.fd(), &st) != 0 || st.st_size < at) fail(tableName_, "файл короче, чем его записи");
    std::string bytes = record;
    bytes += static_cast<char>(kEndOfFile);
    writeAll(s.fd(), bytes.data(), bytes.size(), at, tableName_);
    syncFile(s.fd(), tableName_);
    // Only now count the row: a crash before this point leaves it outside the table.
    char stamp[3 + 4];  // date and record count lie side by side in the header
    stampDate(stamp);
    writeU32(stamp + 3, row + 1);
    writeAll(s.fd(), stamp, sizeof stamp, kDateOffset, tableName_);
    syncFile(s.fd(), tableName_);
    return row;
}

void Writer::rewrite(uint32_t row, const std::string& record) {
    if (record.size() != recordLength_) fail(tableName_, "неверная длина записи");
    Session s(*this);
    if (row >= s.recordCount()) fail(tableName_, "запись не найдена");
    off_t at = static_cast<off_t>(headerLength_) + static_cast<off_t>(row) * recordLength_;
    writeAll(s.fd(), record.data() + 1, record.size() - 1, at + 1, tableName_);
    syncFile(s.fd(), tableName_);
}

void Writer::markDeleted(uint32_t row) {
    Session s(*this);
    if (row >= s.recordCount()) fail(tableName_, "запись не найдена");
    off_t at = static_cast<off_t>(headerLength_) + static_cast<off_t>(row) * recordLength_;
    char flag = static_cast<char>(kDeletedFlag);
    writeAll(s.fd(), &flag, 1, at, tableName_);
    syncFile(s.fd(), tableName_);
}

}  // namespace store::dbf
