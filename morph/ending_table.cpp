// The registry of ending tables and the helpers that build them.
#include "ending_table.h"

#include <algorithm>
#include <stdexcept>

#include "normalize.h"

namespace morph {
namespace {

std::string tableKey(TableId table, std::string_view endingKey) {
    std::string key;
    key.reserve(2 + endingKey.size());
    key += static_cast<char>(table >> 8);
    key += static_cast<char>(table & 0xff);
    key += endingKey;
    return key;
}

// Calls f for every alternative of a cell ("a/ae"), none for "-".
template <typename F>
void forEachAlternative(std::string_view cell, F f) {
    if (cell == "-") return;
    size_t start = 0;
    while (true) {
        size_t slash = cell.find('/', start);
        f(std::string(cell.substr(start, slash == std::string_view::npos ? slash : slash - start)));
        if (slash == std::string_view::npos) return;
        start = slash + 1;
    }
}

constexpr Case kCases[] = {Case::Nom, Case::Gen, Case::Dat, Case::Acc, Case::Abl, Case::Voc};

}  // namespace

const TableSet& TableSet::shared() {
    static const TableSet set = [] {
        TableSet s;
        addRegularTables(s);
        addIrregularTables(s);
        return s;
    }();
    return set;
}

TableId TableSet::id(std::string_view name) const {
    auto it = ids_.find(name);
    if (it == ids_.end()) throw std::out_of_range("no ending table " + std::string(name));
    return it->second;
}

bool TableSet::has(std::string_view name) const { return ids_.contains(name); }

const std::vector<Tag>* TableSet::match(TableId table, std::string_view endingKey) const {
    auto it = byKey_.find(tableKey(table, endingKey));
    return it == byKey_.end() ? nullptr : &it->second;
}

TableId TableSet::add(std::string name, EndingTable table) {
    if (ids_.contains(name)) throw std::logic_error("ending table registered twice: " + name);
    const auto id = static_cast<TableId>(tables_.size());
    for (const Ending& e : table) {
        std::string key = matchingKey(e.text);
        longest_ = std::max(longest_, key.size());
        std::vector<Tag>& tags = byKey_[tableKey(id, key)];
        if (std::find(tags.begin(), tags.end(), e.tag) == tags.end()) tags.push_back(e.tag);
    }
    tables_.push_back(std::move(table));
    ids_.emplace(std::move(name), id);
    return id;
}

EndingTable caseTable(const std::vector<const char*>& cells, FormKind kind, Gender gender) {
    EndingTable table;
    for (size_t i = 0; i < cells.size() && i < 12; ++i) {
        Tag tag = caseForm(kCases[i % 6], i < 6 ? Number::Sg : Number::Pl);
        tag.kind = kind;
        tag.gender = gender;
        forEachAlternative(cells[i],
                           [&](std::string text) { addForm(table, std::move(text), tag); });
    }
    return table;
}

EndingTable genderTable(const std::vector<const char*>& m, const std::vector<const char*>& f,
                        const std::vector<const char*>& n) {
    EndingTable table = caseTable(m, FormKind::Adjective, Gender::M);
    append(table, caseTable(f, FormKind::Adjective, Gender::F));
    append(table, caseTable(n, FormKind::Adjective, Gender::N));
    return table;
}

EndingTable prefixed(const EndingTable& table, std::string_view before) {
    EndingTable result;
    result.reserve(table.size());
    for (const Ending& e : table) result.push_back({std::string(before) + e.text, e.tag});
    return result;
}

void addPersons(EndingTable& table, std::string_view list, Tense tense, Mood mood, Voice voice) {
    size_t slot = 0;
    size_t start = 0;
    while (start < list.size() && slot < 6) {
        size_t blank = list.find(' ', start);
        if (blank == std::string_view::npos) blank = list.size();
        const Tag tag = finiteForm(static_cast<int>(slot % 3) + 1,
                                   slot < 3 ? Number::Sg : Number::Pl, tense, mood, voice);
        forEachAlternative(list.substr(start, blank - start),
                           [&](std::string text) { addForm(table, std::move(text), tag); });
        ++slot;
        start = blank + 1;
    }
}

void addForm(EndingTable& table, std::string text, Tag tag) {
    table.push_back({std::move(text), tag});
}

void append(EndingTable& table, const EndingTable& more) {
    table.insert(table.end(), more.begin(), more.end());
}

}  // namespace morph
