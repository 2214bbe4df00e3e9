// The lexicon: entries kept in the order added, the analyser's index built on first use (so a
// program's start-up never waits for it) and rebuilt after entries are added.
#include "lexicon.h"

#include <algorithm>
#include <mutex>

#include "class_names.h"
#include "entry_class.h"
#include "form_index.h"
#include "generator.h"
#include "normalize.h"
#include "paradigm_layout.h"
#include "prefix_spelling.h"
#include "store/table.h"

namespace morph {

using Reading = std::pair<uint32_t, Tag>;  // entry number, grammar

struct Lexicon::Impl {
    std::vector<std::string> entries;  // LAT values in the order added, repeats included
    std::vector<uint32_t> sorted;      // entry numbers in LAT order, repeats next to each other
    std::vector<uint32_t> unread;      // entry numbers whose notation is not read
    FormIndex index;
    bool isSorted = false;
    bool isIndexed = false;
    std::mutex mutex;

    void sort();
    void buildIndex();
    bool isRepeat(size_t sortedAt) const {
        return sortedAt > 0 && entries[sorted[sortedAt]] == entries[sorted[sortedAt - 1]];
    }
    std::vector<Reading> readings(std::string_view key) const;
    std::vector<Reading> readingsOfWord(const std::string& key) const;
    std::optional<uint32_t> find(std::string_view lat) const;
};

// The entries in LAT order: cheap, for contains and entryCount, which never wait for the index.
void Lexicon::Impl::sort() {
    if (isSorted) return;
    sorted.resize(entries.size());
    for (uint32_t i = 0; i < entries.size(); ++i) sorted[i] = i;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](uint32_t a, uint32_t b) { return entries[a] < entries[b]; });
    isSorted = true;
}

void Lexicon::Impl::buildIndex() {
    if (isIndexed) return;
    sort();
    index.clear();
    index.reserve(entries.size());
    unread.clear();
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (isRepeat(i)) continue;
        const uint32_t entry = sorted[i];
        const EntryForms forms = readEntry(entries[entry]);
        if (!forms.read) unread.push_back(entry);
        index.add(entry, forms);
    }
    std::sort(unread.begin(), unread.end());
    index.finish();
    isIndexed = true;
}

std::optional<uint32_t> Lexicon::Impl::find(std::string_view lat) const {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), lat,
                               [this](uint32_t e, std::string_view v) { return entries[e] < v; });
    if (it == sorted.end() || entries[*it] != lat) return std::nullopt;
    return *it;
}

std::vector<Reading> Lexicon::Impl::readings(std::string_view key) const {
    std::vector<Reading> found;
    index.lookup(key, [&](uint32_t entry, const Tag& tag) { found.emplace_back(entry, tag); });
    return found;
}

Lexicon::Lexicon() : impl_(std::make_unique<Impl>()) {}
Lexicon::~Lexicon() = default;
Lexicon::Lexicon(Lexicon&&) noexcept = default;
Lexicon& Lexicon::operator=(Lexicon&&) noexcept = default;

void Lexicon::add(std::string_view lat) {
    std::lock_guard lock(impl_->mutex);
    impl_->entries.emplace_back(lat);
    impl_->isSorted = impl_->isIndexed = false;
}

void Lexicon::addTable(const std::filesystem::path& file) {
    store::Table table(file.parent_path());
    table.setName(file.filename().string());
    table.open();
    const auto lat = table.fieldIndex("LAT");
    if (!lat) return;
    for (size_t row = 0; row < table.rowCount(); ++row) add(table.fieldText(row, *lat));
}

namespace {

const std::string_view kEnclitics[] = {"que", "ne", "ve"};

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// Leaves out the unlikely readings of a word: an entry whose every reading is secondary (see
// isSecondary) when another entry has a primary one, and the entries whose headword is not
// capitalised as the word is, when some are. An entry that stays keeps all its readings.
void keepLikelyReadings(std::vector<Reading>& found, std::string_view word,
                        const std::vector<std::string>& entries) {
    std::vector<uint32_t> primary;
    for (const auto& [entry, tag] : found)
        if (!isSecondary(tag)) primary.push_back(entry);
    if (!primary.empty())
        std::erase_if(found, [&](const auto& r) {
            return std::find(primary.begin(), primary.end(), r.first) == primary.end();
        });
    // Texts write proper names with a capital: a capitalised word prefers them, a word in lower
    // case prefers common words.
    const bool capital = isCapital(word[0]);
    auto sameCase = [&](const auto& r) { return isCapital(entries[r.first][0]) == capital; };
    if (std::any_of(found.begin(), found.end(), sameCase))
        std::erase_if(found, [&](const auto& r) { return !sameCase(r); });
}

}  // namespace

// The readings of a word's matching key: as written; failing that, with the other spelling of
// its prefix; failing that, without an enclitic (-que, -ne, -ve).
std::vector<Reading> Lexicon::Impl::readingsOfWord(const std::string& key) const {
    auto withVariants = [this](const std::string& k) {
        std::vector<Reading> found = readings(k);
        if (!found.empty()) return found;
        for (const std::string& other : otherPrefixSpellings(k)) {
            std::vector<Reading> more = readings(other);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    };
    std::vector<Reading> found = withVariants(key);
    for (std::string_view enclitic : kEnclitics) {
        if (!found.empty()) break;
        if (key.size() > enclitic.size() + 1 && endsWith(key, enclitic))
            found = withVariants(key.substr(0, key.size() - enclitic.size()));
    }
    return found;
}

std::vector<Analysis> Lexicon::analyse(std::string_view word) const {
    if (!isLatinWord(word)) return {};
    std::lock_guard lock(impl_->mutex);
    impl_->buildIndex();
    std::vector<Reading> found = impl_->readingsOfWord(matchingKey(word));
    keepLikelyReadings(found, word, impl_->entries);
    std::stable_sort(found.begin(), found.end(),
                     [](const Reading& a, const Reading& b) { return a.first < b.first; });
    // One analysis an entry, its readings described in the order found.
    std::vector<Analysis> result;
    for (size_t i = 0; i < found.size();) {
        const uint32_t entry = found[i].first;
        std::vector<Tag> tags;
        for (; i < found.size() && found[i].first == entry; ++i) tags.push_back(found[i].second);
        std::string grammar;
        for (const std::string& d : describeAll(tags)) grammar += (grammar.empty() ? "" : "; ") + d;
        result.push_back({impl_->entries[entry], std::move(grammar)});
    }
    return result;
}

std::vector<std::string> Lexicon::paradigm(std::string_view lat) const {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->sort();
        if (!impl_->find(lat)) return {};
    }
    return layOutParadigm(std::string(lat), russianClassName(readEntry(lat).className),
                          generateForms(lat));
}

void Lexicon::prepare() const {
    std::lock_guard lock(impl_->mutex);
    impl_->buildIndex();
}

bool Lexicon::contains(std::string_view lat) const {
    std::lock_guard lock(impl_->mutex);
    impl_->sort();
    return impl_->find(lat).has_value();
}

size_t Lexicon::entryCount() const {
    std::lock_guard lock(impl_->mutex);
    impl_->sort();
    size_t count = 0;
    for (size_t i = 0; i < impl_->sorted.size(); ++i)
        if (!impl_->isRepeat(i)) ++count;
    return count;
}

std::vector<std::string> Lexicon::unreadEntries() const {
    std::lock_guard lock(impl_->mutex);
    impl_->buildIndex();
    std::vector<std::string> result;
    for (uint32_t entry : impl_->unread) result.push_back(impl_->entries[entry]);
    return result;
}

}  // namespace morph
