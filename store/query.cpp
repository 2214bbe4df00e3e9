// The statement object and its cursor.
#include "query.h"

#include "cp1251.h"
#include "engine_error.h"
#include "sql_executor.h"
#include "sql_parser.h"

namespace store {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

Query::Query(std::filesystem::path folder) : folder_(std::move(folder)) {}

void Query::setText(std::string_view text) { lines_ = splitLines(text); }

std::string Query::text() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\r\n";
    return out;
}

template <class Change>
void Query::replaceResult(Change change) {
    if (observer_) observer_->resultAboutToBeReset();
    try {
        change();
    } catch (...) {
        result_.reset();
        if (observer_) observer_->resultReset();
        throw;
    }
    if (observer_) observer_->resultReset();
}

void Query::open() {
    replaceResult([this] {
        result_.reset();
        result_.emplace(sql::execute(sql::parse(text()), folder_));
        first();
    });
}

void Query::open(ResultSet result) {
    replaceResult([&] {
        result_.emplace(std::move(result));
        first();
    });
}

void Query::close() {
    replaceResult([this] { result_.reset(); });
}

void Query::requireOpen() const {
    if (!result_) throw EngineError("Операция невозможна: запрос закрыт.");
}

const ResultSet& Query::result() const {
    requireOpen();
    return *result_;
}

size_t Query::recordCount() const { return result().size(); }

void Query::first() {
    requireOpen();
    row_ = 0;
    bof_ = true;
    eof_ = result_->size() == 0;
}

void Query::last() {
    requireOpen();
    row_ = result_->size() == 0 ? 0 : result_->size() - 1;
    eof_ = true;
    bof_ = result_->size() == 0;
}

void Query::next() {
    requireOpen();
    if (row_ + 1 < result_->size()) {
        ++row_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    requireOpen();
    if (row_ > 0) {
        --row_;
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::moveTo(size_t row) {
    requireOpen();
    if (result_->size() == 0) return first();
    row_ = row < result_->size() ? row : result_->size() - 1;
    bof_ = false;
    eof_ = false;
}

std::optional<size_t> Query::columnIndex(std::string_view column) const {
    return result().columnIndex(column);
}

std::string Query::fieldText(std::string_view column) const {
    auto index = columnIndex(column);
    if (!index) throw EngineError("Поле \"" + cp1251::toUtf8(column) + "\" не найдено.");
    if (result_->size() == 0) return {};
    return std::string(result_->text(row_, *index));
}

}  // namespace store
