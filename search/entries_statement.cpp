// The statement of the entries found through the forms of words (see entries_statement.h).
#include "entries_statement.h"

#include <algorithm>

namespace search {
namespace {

bool isLatin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Every row whose LAT value is one of lats, in any letter case.
std::string exactlyThese(const std::vector<std::string>& lats) {
    std::string where;
    for (const std::string& lat : lats) {
        std::string pattern = lat;
        std::replace(pattern.begin(), pattern.end(), '"', '_');
        if (!where.empty()) where += " OR ";
        where += "UPPER(lat) LIKE UPPER(\"" + pattern + "\")";
    }
    return where;
}

}  // namespace

std::vector<std::string> formWords(std::string_view phrase) {
    bool latin = std::any_of(phrase.begin(), phrase.end(),
                             [](char c) { return isLatin(static_cast<unsigned char>(c)); });
    bool mask = phrase.find_first_of("*?") != std::string_view::npos;
    std::vector<std::string> words;
    if (!latin || mask) return words;
    size_t at = 0;
    while (at < phrase.size()) {
        size_t end = phrase.find(' ', at);
        if (end == std::string_view::npos) end = phrase.size();
        std::string word(phrase.substr(at, end - at));
        if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
        at = end + 1;
    }
    return words;
}

std::string entriesStatement(const std::vector<std::string>& lats) {
    std::string where = exactlyThese(lats);
    return "SELECT lat,rus FROM ruslat.dbf WHERE " + where +
           " UNION SELECT lat,rus FROM ruslatx.dbf WHERE " + where + " ORDER BY lat";
}

}  // namespace search
