// Building and searching the sorted stem records.
#include "form_index.h"

#include <algorithm>

#include "normalize.h"

namespace morph {

void FormIndex::add(uint32_t entry, const EntryForms& forms) {
    for (const StemUse& use : forms.stems) {
        if (use.stem.size() > 255) continue;
        const std::string key = matchingKey(use.stem);
        records_.push_back({static_cast<uint32_t>(keys_.size()), entry, use.table,
                            static_cast<uint8_t>(key.size())});
        keys_ += key;
    }
}

void FormIndex::finish() {
    std::sort(records_.begin(), records_.end(), [this](const Record& a, const Record& b) {
        const std::string_view ka = keyOf(a), kb = keyOf(b);
        if (ka != kb) return ka < kb;
        if (a.entry != b.entry) return a.entry < b.entry;
        return a.table < b.table;
    });
    records_.erase(std::unique(records_.begin(), records_.end(),
                               [this](const Record& a, const Record& b) {
                                   return a.entry == b.entry && a.table == b.table &&
                                          keyOf(a) == keyOf(b);
                               }),
                   records_.end());
    records_.shrink_to_fit();
}

void FormIndex::clear() {
    keys_.clear();
    records_.clear();
}

size_t FormIndex::lowerBound(std::string_view key) const {
    auto it = std::lower_bound(records_.begin(), records_.end(), key,
                               [this](const Record& r, std::string_view k) { return keyOf(r) < k; });
    return static_cast<size_t>(it - records_.begin());
}

}  // namespace morph
