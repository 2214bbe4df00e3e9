// The table object's browsing and editing.
#include "table.h"

#include <algorithm>

#include "dbf_header.h"
#include "dbf_image.h"
#include "dbf_reader.h"
#include "dbf_writer.h"
#include "engine_error.h"
#include "memory_limit.h"
#include "table_name.h"

namespace store {

Table::Table(std::filesystem::path folder) : folder_(std::move(folder)) {}

void Table::setName(std::string_view name) {
    if (isOpen())
        throw EngineError(dbf::tableMessage(fileName_, "нельзя сменить имя открытой таблицы"));
    fileName_ = tableFileName(name);
}

void Table::open() {
    if (isOpen()) return;
    load(std::nullopt);
}

void Table::open(Contents contents) {
    if (isOpen()) return;
    adopt(std::move(contents), 0);
}

Table::Contents Table::read(const std::filesystem::path& folder, std::string_view name) {
    const std::string fileName = tableFileName(name);
    const std::string tooLarge = dbf::tableMessage(fileName, dbf::kTableTooLarge);
    dbf::RowReader reader(folder / fileName);
    const dbf::Header& header = reader.header();
    // Each row shown keeps a copy of its record; what that takes is known before any is read.
    requireMemory(uint64_t{header.recordCount} * (sizeof(Row) + header.recordLength + 32),
                  tooLarge);
    Contents contents;
    withMemoryMessage(
        [&] {
            uint32_t number = 0;
            const char* records = nullptr;
            while (size_t count = reader.next(records)) {
                for (size_t r = 0; r < count; ++r, ++number) {
                    std::string_view record(records + r * header.recordLength, header.recordLength);
                    if (record[0] == static_cast<char>(dbf::kDeletedFlag)) continue;
                    contents.rows_.push_back({number, std::string(record)});
                }
            }
        },
        tooLarge);
    contents.header_ = header;
    contents.read_ = {header.headerLength, header.recordLength, header.recordCount,
                      reader.identity()};
    return contents;
}

void Table::load(std::optional<uint32_t> keepRow) {
    Contents contents = read(folder_, fileName_);
    size_t current = 0;
    if (keepRow) {
        // Rows are in file order: the kept row, if it is still there, is found by halving.
        auto at =
            std::lower_bound(contents.rows_.begin(), contents.rows_.end(), *keepRow,
                             [](const Row& row, uint32_t number) { return row.number < number; });
        if (at != contents.rows_.end() && at->number == *keepRow)
            current = static_cast<size_t>(at - contents.rows_.begin());
    }
    adopt(std::move(contents), current);
}

void Table::adopt(Contents contents, size_t current) {
    if (observer_) observer_->rowsAboutToBeReset();
    header_ = contents.header_;
    read_ = contents.read_;
    rows_ = std::move(contents.rows_);
    state_ = State::Browse;
    modified_ = false;
    current_ = current;
    bof_ = current_ == 0;
    eof_ = rows_.empty();
    if (observer_) observer_->rowsReset();
}

void Table::close() {
    if (observer_) observer_->rowsAboutToBeReset();
    state_ = State::Inactive;
    rows_.clear();
    buffer_.clear();
    modified_ = false;
    current_ = 0;
    bof_ = eof_ = true;
    if (observer_) observer_->rowsReset();
}

void Table::requireOpen() const {
    if (!isOpen()) throw EngineError(dbf::tableMessage(fileName_, "таблица закрыта"));
}

void Table::requireBrowse() const {
    requireOpen();
    if (state_ != State::Browse)
        throw EngineError(dbf::tableMessage(fileName_, "запись не сохранена"));
}

size_t Table::recordCount() const {
    requireOpen();
    return rows_.size() - (state_ == State::Insert ? 1 : 0);
}

size_t Table::rowCount() const { return rows_.size(); }

void Table::checkBrowseMode() {
    requireOpen();
    if (state_ == State::Browse) return;
    if (modified_)
        post();
    else
        cancel();
}

void Table::first() {
    checkBrowseMode();
    current_ = 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void Table::last() {
    checkBrowseMode();
    current_ = rows_.empty() ? 0 : rows_.size() - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

void Table::next() { moveBy(1); }
void Table::prior() { moveBy(-1); }

void Table::moveBy(long long n) {
    checkBrowseMode();
    if (rows_.empty()) return first();
    if (n == 0) return;
    long long target = static_cast<long long>(current_) + n;
    long long lastRow = static_cast<long long>(rows_.size()) - 1;
    bof_ = target < 0;
    eof_ = target > lastRow;
    current_ = static_cast<size_t>(std::clamp(target, 0LL, lastRow));
}

void Table::moveTo(size_t row) {
    if (state_ == State::Insert && !modified_ && row > current_) --row;  // the new row above goes
    checkBrowseMode();
    if (rows_.empty()) return first();
    current_ = std::min(row, rows_.size() - 1);
    bof_ = eof_ = false;
}

size_t Table::fieldCount() const {
    requireOpen();
    return header_.fields.size();
}

const dbf::Field& Table::field(size_t n) const {
    requireOpen();
    if (n >= header_.fields.size())
        throw EngineError(dbf::tableMessage(fileName_, "нет поля номер " + std::to_string(n)));
    return header_.fields[n];
}

std::optional<size_t> Table::fieldIndex(std::string_view name) const {
    requireOpen();
    return dbf::findCharField(header_, name);
}

std::string Table::fieldText(size_t n) const {
    field(n);  // refuses a field number the table does not have
    if (rows_.empty()) return {};
    return fieldText(current_, n);
}

std::string Table::fieldText(size_t row, size_t n) const {
    const dbf::Field& f = field(n);
    const std::string& record =
        (state_ != State::Browse && row == current_) ? buffer_ : rows_.at(row).record;
    return std::string(dbf::trimPadding(std::string_view(record).substr(f.offset, f.width)));
}

void Table::setFieldText(size_t n, std::string_view text) {
    const dbf::Field& f = field(n);
    if (state_ != State::Edit && state_ != State::Insert)
        throw EngineError(dbf::tableMessage(fileName_, "запись не в режиме правки"));
    if (text.size() > f.width)
        throw EngineError(dbf::tableMessage(fileName_, "значение длиннее поля " + f.name + " (" +
                                                           std::to_string(f.width) + " символов)"));
    std::string padded(text);
    padded.resize(f.width, ' ');
    if (buffer_.compare(f.offset, f.width, padded) != 0) modified_ = true;
    buffer_.replace(f.offset, f.width, padded);
}

void Table::startNewRow(size_t at) {
    if (observer_) observer_->rowAboutToBeInserted(at);
    rows_.insert(rows_.begin() + static_cast<long>(at),
                 Row{Row::kUnposted, dbf::emptyRecord(header_)});
    current_ = at;
    buffer_ = rows_[at].record;
    modified_ = false;
    state_ = State::Insert;
    bof_ = eof_ = false;
    if (observer_) observer_->rowInserted();
}

void Table::eraseRow(size_t at) {
    if (observer_) observer_->rowAboutToBeRemoved(at);
    rows_.erase(rows_.begin() + static_cast<long>(at));
    if (current_ >= rows_.size() && current_ > 0) --current_;
    state_ = State::Browse;
    modified_ = false;
    buffer_.clear();
    if (observer_) observer_->rowRemoved();
}

void Table::insert() {
    checkBrowseMode();
    startNewRow(rows_.empty() ? 0 : current_);
}

void Table::append() {
    checkBrowseMode();
    startNewRow(rows_.size());
}

void Table::edit() {
    requireOpen();
    if (state_ != State::Browse) return;
    if (rows_.empty()) return insert();
    buffer_ = rows_[current_].record;
    modified_ = false;
    state_ = State::Edit;
}

void Table::post() {
    requireOpen();
    if (state_ == State::Browse) return;
    dbf::Writer writer(path(), read_);
    Row& row = rows_[current_];
    std::string record = buffer_;
    record[0] = static_cast<char>(dbf::kActiveFlag);
    if (state_ == State::Insert)
        row.number = writer.append(record);
    else
        writer.rewrite(row.number, row.record, record);
    row.record = record;
    state_ = State::Browse;
    modified_ = false;
}

void Table::cancel() {
    requireOpen();
    if (state_ == State::Insert) eraseRow(current_);
    state_ = State::Browse;
    modified_ = false;
    buffer_.clear();
    bof_ = current_ == 0;
    eof_ = rows_.empty();
}

void Table::deleteRow() {
    requireOpen();
    if (state_ == State::Insert) return cancel();
    if (rows_.empty()) throw EngineError(dbf::tableMessage(fileName_, "в таблице нет записей"));
    dbf::Writer writer(path(), read_);
    writer.markDeleted(rows_[current_].number, rows_[current_].record);
    eraseRow(current_);
    eof_ = rows_.empty();
}

void Table::refresh() {
    checkBrowseMode();
    std::optional<uint32_t> keep;
    if (!rows_.empty()) keep = rows_[current_].number;
    load(keep);
}

}  // namespace store
