// The statements the main window runs: the start-up listing, the base listings, the letter lists
// and the key-phrase search. Pure functions from the user's input (Windows-1251 bytes) and the
// window's state to statement text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace search {

// The main window's stored statement: the whole dictionary, ordered by the Latin text.
inline constexpr const char* kStartStatement =
    "SELECT rus,lat FROM ruslat.dbf UNION SELECT rus,lat FROM ruslatx.dbf\r\nORDER by lat";

// The whole of a base ("ruslat" or "proverb"), one line.
std::string baseStatement(std::string_view base);

// The three lines of a letter list, each followed by CR LF. item is the chosen item's text:
// "*" for every entry, or one capital letter.
std::string latinLetterStatement(std::string_view item, std::string_view base);
std::string russianLetterStatement(std::string_view item, std::string_view base);

// The most words a phrase in word mode may have.
inline constexpr size_t kMaxWords = 50;

struct Search {
    bool rejected = false;
    std::string invalidText;  // the rejected characters in order, or "<пустая строка>"
    std::vector<size_t> rejectedAt;  // their positions in the phrase
    bool tooManyWords = false;       // rejected because word mode would make more than kMaxWords
    std::string keyField;            // "lat" or "rus" after the character pass
    std::string pairField;
    std::string statement;  // when not rejected
};

// The key-phrase search: checks every character, recognises the language from the letters,
// replaces the masks and builds the statement for the base. keyField and pairField are the
// columns of the previous search; a phrase without letters keeps them.
Search buildSearch(std::string_view phrase, std::string_view base, std::string_view keyField,
                   std::string_view pairField);

// Whether a byte is in the key phrase's accepted set.
bool isAccepted(unsigned char c);

// The words of a phrase in word mode, split as the search splits them.
std::vector<std::string> splitWords(std::string_view pattern);

}  // namespace search
