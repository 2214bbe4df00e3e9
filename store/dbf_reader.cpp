// Chunked reading of a table's rows.
#include "dbf_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dbf_header.h"
#include "engine_error.h"
#include "file_io.h"

namespace store::dbf {
namespace {

constexpr size_t kChunkBytes = 256 * 1024;  // stays in the core's cache while it is scanned
constexpr size_t kHeaderPrefix = 65536 + kHeaderSize;  // the longest header and its terminator

[[noreturn]] void fail(const std::string& table, const std::string& what) {
    throw EngineError(tableMessage(table, what));
}

// Reads size bytes at offset; returns fewer only at the end of the file.
size_t readAt(int fd, char* data, size_t size, off_t offset, const std::string& table) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(table, describeErrno(errno));
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

}  // namespace

RowReader::RowReader(const std::filesystem::path& path) : tableName_(path.filename().string()) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) fail(tableName_, describeErrno(errno));
    try {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
            fail(tableName_, describeErrno(S_ISDIR(st.st_mode) ? EISDIR : errno));
        auto fileSize = static_cast<uint64_t>(st.st_size);
        std::string prefix(static_cast<size_t>(std::min<uint64_t>(fileSize, kHeaderPrefix)), '\0');
        prefix.resize(readAt(fd_, prefix.data(), prefix.size(), 0, tableName_));
        try {
            header_ = parseHeader(prefix, tableName_);
        } catch (const EngineError&) {
            // A damaged header is judged on the whole file, as Image::load judges it, so that the
            // message is the same whichever way the table is read.
            if (prefix.size() >= fileSize) throw;
            header_ = parseHeader(readWholeFile(path, tableName_), tableName_);
        }
        // The size once the header is read: another program appends a row before it counts it in
        // the header, so every row this header counts is in the file now.
        if (::fstat(fd_, &st) != 0) fail(tableName_, describeErrno(errno));
        uint64_t rowsEnd =
            uint64_t{header_.headerLength} + uint64_t{header_.recordCount} * header_.recordLength;
        if (rowsEnd > static_cast<uint64_t>(st.st_size)) fail(tableName_, "файл короче, чем его записи");
        lat_ = *findCharField(header_, "LAT");
        rus_ = *findCharField(header_, "RUS");
        chunkRows_ = std::max<size_t>(1, kChunkBytes / header_.recordLength);
        chunkRows_ = std::min<size_t>(chunkRows_, std::max<size_t>(1, header_.recordCount));
        size_t bytes = chunkRows_ * header_.recordLength;
        buffer_.reset(new char[bytes + kReadAhead]);
        std::fill(buffer_.get() + bytes, buffer_.get() + bytes + kReadAhead, '\0');
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

RowReader::~RowReader() { ::close(fd_); }

size_t RowReader::next(const char*& records) {
    size_t rows = std::min(chunkRows_, header_.recordCount - nextRow_);
    if (rows == 0) return 0;
    size_t bytes = rows * header_.recordLength;
    off_t at = static_cast<off_t>(header_.headerLength + nextRow_ * header_.recordLength);
    if (readAt(fd_, buffer_.get(), bytes, at, tableName_) != bytes)
        fail(tableName_, "файл короче, чем его записи");
    nextRow_ += rows;
    records = buffer_.get();
    return rows;
}

}  // namespace store::dbf
