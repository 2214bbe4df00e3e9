// The analyser's index: every stem of every entry under its matching key, with the entry and the
// ending table it takes. A word is analysed by splitting it into stem + ending in every way the
// longest ending allows and keeping the splits whose ending is in the stem's table; no list of all
// forms is ever made. The records sit in one sorted array over one string of keys, so memory
// grows with the number of stems alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ending_table.h"
#include "entry_class.h"

namespace morph {

class FormIndex {
  public:
    void add(uint32_t entry, const EntryForms& forms);
    // Sorts the records; call once after the last add and before any lookup.
    void finish();
    void clear();
    // Room for the stems of about this many entries.
    void reserve(size_t entries);

    // Calls visit(entry, tag) for every reading of a matching key.
    template <typename Visit>
    void lookup(std::string_view key, Visit visit) const;

    size_t recordCount() const { return records_.size(); }
    size_t memoryBytes() const { return keys_.capacity() + records_.capacity() * sizeof(Record); }

  private:
    struct Record {
        uint32_t keyOffset;
        uint32_t entry;
        TableId table;
        uint8_t keyLength;
    };
    std::string_view keyOf(const Record& r) const {
        return {keys_.data() + r.keyOffset, r.keyLength};
    }
    // The first record whose key is not less than key.
    size_t lowerBound(std::string_view key) const;

    std::string keys_;
    std::vector<Record> records_;
};

template <typename Visit>
void FormIndex::lookup(std::string_view key, Visit visit) const {
    const TableSet& tables = TableSet::shared();
    const size_t longest = std::min(key.size(), tables.longestEnding());
    for (size_t endingLength = 0; endingLength <= longest; ++endingLength) {
        const std::string_view stem = key.substr(0, key.size() - endingLength);
        const std::string_view ending = key.substr(key.size() - endingLength);
        for (size_t i = lowerBound(stem); i < records_.size() && keyOf(records_[i]) == stem; ++i) {
            const Record& r = records_[i];
            if (const std::vector<Tag>* tags = tables.match(r.table, ending))
                for (const Tag& tag : *tags) visit(r.entry, tag);
        }
    }
}

}  // namespace morph
