// What the windows ask of the Latin forms: the entries a written word can come from, and the full
// paradigm of an entry. Text is Windows-1251.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// One entry a word can be a form of.
struct Reading {
    std::string lat;      // the entry's LAT value exactly as stored
    std::string grammar;  // the word's grammar for this entry, in Russian
};

class Source {
  public:
    virtual ~Source() = default;
    // Every entry the word can be a form of; empty when there is none.
    virtual std::vector<Reading> analyse(std::string_view word) = 0;
    // The entry's paradigm as lines for a fixed-width font; empty when it has no forms.
    virtual std::vector<std::string> paradigm(std::string_view lat) = 0;
    // The RUS text of each of the entries (the texts of every row with that LAT, joined by "; ").
    virtual std::map<std::string, std::string> russianOf(const std::vector<std::string>& lats) = 0;
};

}  // namespace forms
