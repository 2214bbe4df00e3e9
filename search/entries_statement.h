// The search through the forms of words: when a Latin key phrase without masks finds no entry, its
// words are looked up as inflected forms, and the entries they come from are listed by one more
// statement of the usual form that names those entries exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace search {

// The words of the key phrase whose forms are looked up: the phrase split at blanks, each word
// once, in the order typed. Empty when the phrase holds a mask ("*" or "?") or no Latin letter.
std::vector<std::string> formWords(std::string_view phrase);

// The statement that lists the dictionary entries whose LAT values are given (Windows-1251), from
// the main and the additional table, as a Latin key-phrase search lists them: LAT first, ordered by
// LAT. Each value is one condition without wildcards added; a double quote, which no statement can
// hold, stands as "_" (any one character). lats must not be empty.
std::string entriesStatement(const std::vector<std::string>& lats);

}  // namespace search
