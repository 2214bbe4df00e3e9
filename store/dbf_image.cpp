// Loading a table and checking that its rows lie inside the file.
#include "dbf_image.h"

#include "dbf_header.h"
#include "dbf_reader.h"
#include "engine_error.h"
#include "memory_limit.h"

namespace store::dbf {

std::string_view trimPadding(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
    return text.substr(0, end);
}

const char* const kTableTooLarge = "таблица слишком велика: для нее не хватает памяти";

Image Image::load(const std::filesystem::path& path) {
    TableFile table = openTableFile(path);
    const std::string name = path.filename().string();
    // Only the rows the header counts, checked against the file, and only what memory allows.
    requireMemory(table.rowsEnd(), tableMessage(name, kTableTooLarge));
    std::string bytes(static_cast<size_t>(table.rowsEnd()), '\0');
    if (table.file.readAt(bytes.data(), bytes.size(), 0) != bytes.size())
        table.file.name().fail("файл короче, чем его записи");
    return Image(std::move(bytes), name);
}

Image Image::fromBytes(std::string bytes, std::string tableName) {
    return Image(std::move(bytes), std::move(tableName));
}

Image::Image(std::string bytes, std::string tableName)
    : bytes_(std::move(bytes)),
      tableName_(std::move(tableName)),
      header_(parseHeader(bytes_, tableName_)) {
    uint64_t rowsEnd =
        uint64_t{header_.headerLength} + uint64_t{header_.recordCount} * header_.recordLength;
    if (rowsEnd > bytes_.size())
        throw EngineError(tableMessage(tableName_, "файл короче, чем его записи"));
    lat_ = *findCharField(header_, "LAT");
    rus_ = *findCharField(header_, "RUS");
}

std::string_view Image::value(size_t row, size_t field) const {
    const Field& f = header_.fields[field];
    return trimPadding(record(row).substr(f.offset, f.width));
}

}  // namespace store::dbf
