// Opening a table file and reading its rows in chunks.
#include "dbf_reader.h"

#include <algorithm>

#include "dbf_header.h"
#include "engine_error.h"

namespace store::dbf {
namespace {

constexpr size_t kChunkBytes = 256 * 1024;  // stays in the core's cache while it is scanned
constexpr const char* kShortFile = "файл короче, чем его записи";

}  // namespace

TableFile openTableFile(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    File file(path, File::Mode::Read, FileName::table(name));
    FileIdentity identity = file.identity();
    std::string prefix(kHeaderPrefix, '\0');
    prefix.resize(file.readAt(prefix.data(), prefix.size(), 0));
    Header header = parseHeader(prefix, name);
    TableFile table{std::move(file), std::move(header), identity};
    // The size once the header is read: another program appends a row before it counts it in the
    // header, so every row this header counts is in the file now.
    if (table.rowsEnd() > table.file.size()) table.file.name().fail(kShortFile);
    return table;
}

RowReader::RowReader(const std::filesystem::path& path)
    : tableName_(path.filename().string()), table_(openTableFile(path)) {
    const Header& h = table_.header;
    lat_ = *findCharField(h, "LAT");
    rus_ = *findCharField(h, "RUS");
    chunkRows_ = std::max<size_t>(1, kChunkBytes / h.recordLength);
    chunkRows_ = std::min<size_t>(chunkRows_, std::max<size_t>(1, h.recordCount));
    size_t bytes = chunkRows_ * h.recordLength;
    buffer_.reset(new char[bytes + kReadAhead]);
    std::fill(buffer_.get() + bytes, buffer_.get() + bytes + kReadAhead, '\0');
}

size_t RowReader::next(const char*& records) {
    const Header& h = table_.header;
    size_t rows = std::min(chunkRows_, h.recordCount - nextRow_);
    if (rows == 0) return 0;
    size_t bytes = rows * h.recordLength;
    uint64_t at = h.headerLength + uint64_t{nextRow_} * h.recordLength;
    if (table_.file.readAt(buffer_.get(), bytes, at) != bytes) table_.file.name().fail(kShortFile);
    nextRow_ += rows;
    records = buffer_.get();
    return rows;
}

}  // namespace store::dbf
