// Building and searching the sorted stem records.
#include "form_index.h"

#include <algorithm>

#include "normalize.h"

namespace morph {

void FormIndex::add(uint32_t entry, const EntryForms& forms) {
    if (forms.phrase) return;  // its words are entries of their own
    for (const StemUse& use : forms.stems) {
        if (use.stem.size() > 255) continue;
        const std::string key = matchingKey(use.stem);
        records_.push_back({static_cast<uint32_t>(keys_.size()), entry, use.table,
                            static_cast<uint8_t>(key.size())});
        keys_ += key;
    }
}

namespace {

// The first eight bytes of a key as a number that sorts as the key does.
uint64_t prefixOf(std::string_view key) {
    uint64_t prefix = 0;
    for (size_t i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

}  // namespace

void FormIndex::finish() {
    // Sorted by key prefix first: most keys differ there, so few comparisons touch the strings.
    std::vector<std::pair<uint64_t, Record>> sorted;
    sorted.reserve(records_.size());
    for (const Record& r : records_) sorted.emplace_back(prefixOf(keyOf(r)), r);
    std::sort(sorted.begin(), sorted.end(), [this](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const std::string_view ka = keyOf(a.second), kb = keyOf(b.second);
        if (ka != kb) return ka < kb;
        if (a.second.entry != b.second.entry) return a.second.entry < b.second.entry;
        return a.second.table < b.second.table;
    });
    for (size_t i = 0; i < sorted.size(); ++i) records_[i] = sorted[i].second;
    records_.erase(std::unique(records_.begin(), records_.end(),
                               [this](const Record& a, const Record& b) {
                                   return a.entry == b.entry && a.table == b.table &&
                                          keyOf(a) == keyOf(b);
                               }),
                   records_.end());
    records_.shrink_to_fit();
}

void FormIndex::reserve(size_t entries) {
    records_.reserve(entries * 5);
    keys_.reserve(entries * 30);
}

void FormIndex::clear() {
    keys_.clear();
    records_.clear();
}

size_t FormIndex::lowerBound(std::string_view key) const {
    auto it =
        std::lower_bound(records_.begin(), records_.end(), key,
                         [this](const Record& r, std::string_view k) { return keyOf(r) < k; });
    return static_cast<size_t>(it - records_.begin());
}

}  // namespace morph
