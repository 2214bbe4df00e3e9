// The lexicon: entries kept in the order added, the analyser's index built on first use (so a
// program's start-up never waits for it) and rebuilt after entries are added.
#include "lexicon.h"

#include <algorithm>
#include <mutex>

#include "entry_class.h"
#include "form_index.h"
#include "generator.h"
#include "normalize.h"
#include "paradigm_layout.h"
#include "prefix_spelling.h"
#include "store/table.h"

namespace morph {

struct Lexicon::Impl {
    std::vector<std::string> entries;  // LAT values, first occurrence of each
    std::vector<uint32_t> sorted;      // entry numbers in LAT order, for contains
    std::vector<uint32_t> unread;      // entry numbers whose notation is not read
    FormIndex index;
    bool built = false;
    std::mutex mutex;

    void build();
    std::vector<std::pair<uint32_t, Tag>> readings(std::string_view key) const;
    std::optional<uint32_t> find(std::string_view lat) const;
};

void Lexicon::Impl::build() {
    if (built) return;
    index.clear();
    index.reserve(entries.size());
    unread.clear();
    sorted.resize(entries.size());
    for (uint32_t i = 0; i < entries.size(); ++i) sorted[i] = i;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](uint32_t a, uint32_t b) { return entries[a] < entries[b]; });
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && entries[sorted[i]] == entries[sorted[i - 1]]) continue;  // a repeated value
        const uint32_t entry = sorted[i];
        const EntryForms forms = readEntry(entries[entry]);
        if (!forms.read) unread.push_back(entry);
        index.add(entry, forms);
    }
    std::sort(unread.begin(), unread.end());
    index.finish();
    built = true;
}

std::optional<uint32_t> Lexicon::Impl::find(std::string_view lat) const {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), lat,
                               [this](uint32_t e, std::string_view v) { return entries[e] < v; });
    if (it == sorted.end() || entries[*it] != lat) return std::nullopt;
    return *it;
}

std::vector<std::pair<uint32_t, Tag>> Lexicon::Impl::readings(std::string_view key) const {
    std::vector<std::pair<uint32_t, Tag>> found;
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
    impl_->built = false;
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
// isSecondary) when another entry has a primary one, and the common nouns of a capitalised word
// that is also a proper name. An entry that stays keeps all its readings.
void keepLikelyReadings(std::vector<std::pair<uint32_t, Tag>>& found, std::string_view word,
                        const std::vector<std::string>& entries) {
    std::vector<uint32_t> primary;
    for (const auto& [entry, tag] : found)
        if (!isSecondary(tag)) primary.push_back(entry);
    if (!primary.empty())
        std::erase_if(found, [&](const auto& r) {
            return std::find(primary.begin(), primary.end(), r.first) == primary.end();
        });
    if (isCapital(word[0]) &&
        std::any_of(found.begin(), found.end(), [&](const auto& r) { return isCapital(entries[r.first][0]); }))
        std::erase_if(found, [&](const auto& r) { return !isCapital(entries[r.first][0]); });
}

}  // namespace

std::vector<Analysis> Lexicon::analyse(std::string_view word) const {
    if (!isLatinWord(word)) return {};
    std::lock_guard lock(impl_->mutex);
    impl_->build();
    const std::string key = matchingKey(word);
    // The word as written; then the other spelling of its prefix; then without an enclitic.
    std::vector<std::pair<uint32_t, Tag>> found = impl_->readings(key);
    auto tryVariants = [&](const std::string& k) {
        for (const std::string& other : otherPrefixSpellings(k)) {
            auto more = impl_->readings(other);
            found.insert(found.end(), more.begin(), more.end());
        }
    };
    if (found.empty()) tryVariants(key);
    if (found.empty()) {
        for (std::string_view enclitic : kEnclitics) {
            if (key.size() <= enclitic.size() + 1 || !endsWith(key, enclitic)) continue;
            const std::string rest = key.substr(0, key.size() - enclitic.size());
            found = impl_->readings(rest);
            if (found.empty()) tryVariants(rest);
            if (!found.empty()) break;
        }
    }
    keepLikelyReadings(found, word, impl_->entries);
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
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
        impl_->build();
        if (!impl_->find(lat)) return {};
    }
    return layOutParadigm(std::string(lat), generateForms(lat));
}

bool Lexicon::contains(std::string_view lat) const {
    std::lock_guard lock(impl_->mutex);
    impl_->build();
    return impl_->find(lat).has_value();
}

size_t Lexicon::entryCount() const {
    std::lock_guard lock(impl_->mutex);
    impl_->build();
    size_t count = 0;
    for (size_t i = 0; i < impl_->sorted.size(); ++i)
        if (i == 0 || impl_->entries[impl_->sorted[i]] != impl_->entries[impl_->sorted[i - 1]]) ++count;
    return count;
}

std::vector<std::string> Lexicon::unreadEntries() const {
    std::lock_guard lock(impl_->mutex);
    impl_->build();
    std::vector<std::string> result;
    for (uint32_t entry : impl_->unread) result.push_back(impl_->entries[entry]);
    return result;
}

}  // namespace morph
