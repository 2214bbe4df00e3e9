// Statement texts, built piece by piece exactly as the window has always sent them to the engine.
#include "statements.h"

namespace search {
namespace {

constexpr unsigned char kFirstRussian = 192;  // А
const std::string kEmptyPhrase =
    "<\xEF\xF3\xF1\xF2\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0>";  // <пустая строка>

bool isLatin(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isRussian(unsigned char c) { return c >= kFirstRussian; }

std::string likeUpper(const std::string& key, const std::string& pattern) {
    return "UPPER(" + key + ") LIKE UPPER(\"" + pattern + "\")";
}

// Form 1: prefix of the key text or of any of its comma-separated items.
std::string singlePatternWhere(const std::string& key, const std::string& pattern) {
    return likeUpper(key, pattern) + " OR " + likeUpper(key, "%," + pattern) + " OR " +
           likeUpper(key, "%, " + pattern);
}

// Form 2: each word is an alternative for the whole key text.
std::string wordsWhere(const std::string& key, const std::vector<std::string>& words) {
    std::string where = likeUpper(key, words[0]);
    for (size_t i = 1; i < words.size(); ++i) where += " OR " + likeUpper(key, words[i]);
    return where;
}

// Form 4: the words in the order typed, the first at the start.
std::string wordsInOrderWhere(const std::string& key, const std::vector<std::string>& words) {
    std::string pattern = words[0];
    for (size_t i = 1; i < words.size(); ++i) pattern += "%" + words[i];
    return likeUpper(key, pattern + "%");
}

std::string unite(const std::string& key, const std::string& pair, std::string_view base,
                  const std::string& where, const std::string& extraTable) {
    std::string select = "SELECT " + key + "," + pair + " FROM ";
    return select + std::string(base) + ".dbf WHERE " + where + " UNION " + select + extraTable +
           " WHERE " + where + " ORDER BY " + key;
}

}  // namespace

std::string baseStatement(std::string_view base) {
    std::string b(base);
    return "SELECT lat,rus FROM " + b + ".dbf UNION SELECT lat,rus FROM " + b +
           "x.dbf ORDER BY lat";
}

namespace {

// The three lines of a letter list. The Latin list compares with the pattern as it stands, in
// parentheses; the Russian list capitalises it too. Both give the same rows for a capital letter.
std::string letterStatement(std::string_view item, std::string_view base, const std::string& key,
                            const std::string& pair, const std::string& patternOpen) {
    std::string letter = item == "*" ? "%" : std::string(item);
    std::string b(base);
    std::string like = "UPPER(" + key + ") LIKE " + patternOpen + letter + "%\")\r\n";
    std::string select = "SELECT " + key + "," + pair + " FROM ";
    return select + b + ".dbf WHERE " + like + " UNION " + select + b + "x.dbf WHERE " + like +
           " ORDER BY " + key + "\r\n";
}

}  // namespace

std::string latinLetterStatement(std::string_view item, std::string_view base) {
    return letterStatement(item, base, "lat", "rus", "(\"");
}

std::string russianLetterStatement(std::string_view item, std::string_view base) {
    return letterStatement(item, base, "rus", "lat", "UPPER(\"");
}

bool isAccepted(unsigned char c) {
    return c == ' ' || c == '*' || c == '?' || c == '@' || isLatin(c) || isRussian(c);
}

std::vector<std::string> splitWords(std::string_view pattern) {
    // The first character always starts word 1; a space right after a taken character separates
    // words and is dropped; the character after a separating space is always taken.
    std::vector<std::string> words(1);
    for (size_t p = 0; p < pattern.size(); ++p) {
        words.back() += pattern[p];
        if (p + 1 < pattern.size() && pattern[p + 1] == ' ') {
            ++p;
            words.emplace_back();
        }
    }
    return words;
}

Search buildSearch(std::string_view phrase, std::string_view base, std::string_view keyField,
                   std::string_view pairField) {
    Search s;
    s.keyField = keyField;
    s.pairField = pairField;
    std::string pattern(phrase);
    bool mask = false;
    bool wordMode = false;
    for (size_t i = 0; i < phrase.size(); ++i) {
        auto c = static_cast<unsigned char>(phrase[i]);
        if (!isAccepted(c)) {
            s.rejected = true;
            s.invalidText += static_cast<char>(c);
            s.rejectedAt.push_back(i);
        }
        if (c == ' ') wordMode = true;
        if (c == '*') pattern[i] = '%', mask = true;
        if (c == '?') pattern[i] = '_', mask = true;
        if (isLatin(c)) s.keyField = "lat", s.pairField = "rus";
        if (isRussian(c)) s.keyField = "rus", s.pairField = "lat";
    }
    if (phrase.empty()) {
        s.rejected = true;
        s.invalidText = kEmptyPhrase;
    }
    std::vector<std::string> words;
    if (!s.rejected && wordMode) {
        words = splitWords(pattern);
        if (words.size() > kMaxWords) {
            s.rejected = true;
            s.tooManyWords = true;
        }
    }
    if (s.rejected) return s;

    bool proverbs = base == "proverb";
    const std::string& key = s.keyField;
    const std::string& pair = s.pairField;
    std::string extraTable = std::string(base) + "x.dbf";
    if (!wordMode) {
        if (!mask) pattern += '%';
        s.statement = proverbs
                          ? unite(key, pair, base, likeUpper(key, "%" + pattern), "proverbx.dbf")
                          : unite(key, pair, base, singlePatternWhere(key, pattern), extraTable);
    } else {
        s.statement = proverbs ? unite(key, pair, base, wordsInOrderWhere(key, words), extraTable)
                               : unite(key, pair, base, wordsWhere(key, words), extraTable);
    }
    return s;
}

}  // namespace search
