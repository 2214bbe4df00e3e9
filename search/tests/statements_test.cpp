// The statements of the search and the letter lists, byte for byte.
#include "search/statements.h"

#include <gtest/gtest.h>

#include "store/cp1251.h"

namespace search {
namespace {

std::string cp(const std::string& utf8) { return store::cp1251::fromUtf8(utf8); }

struct Worked {
    const char* phrase;
    const char* base;
    const char* statement;  // UTF-8
};

void PrintTo(const Worked& w, std::ostream* os) { *os << w.base << ": " << w.phrase; }

class WorkedSearch : public ::testing::TestWithParam<Worked> {};

TEST_P(WorkedSearch, BuildsTheStatementExactly) {
    const auto& w = GetParam();
    Search s = buildSearch(cp(w.phrase), w.base, "lat", "rus");
    ASSERT_FALSE(s.rejected);
    EXPECT_EQ(store::cp1251::toUtf8(s.statement), w.statement);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WorkedSearch,
    ::testing::Values(
        Worked{"aqua", "ruslat",
               "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"aqua%\") OR "
               "UPPER(lat) LIKE "
               "UPPER(\"%,aqua%\") OR UPPER(lat) LIKE UPPER(\"%, aqua%\") UNION SELECT lat,rus "
               "FROM ruslatx.dbf WHERE "
               "UPPER(lat) LIKE UPPER(\"aqua%\") OR UPPER(lat) LIKE UPPER(\"%,aqua%\") OR "
               "UPPER(lat) LIKE UPPER(\"%, "
               "aqua%\") ORDER BY lat"},
        Worked{"вода", "ruslat",
               "SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"вода%\") OR "
               "UPPER(rus) LIKE "
               "UPPER(\"%,вода%\") OR UPPER(rus) LIKE UPPER(\"%, вода%\") UNION SELECT rus,lat "
               "FROM ruslatx.dbf WHERE "
               "UPPER(rus) LIKE UPPER(\"вода%\") OR UPPER(rus) LIKE UPPER(\"%,вода%\") OR "
               "UPPER(rus) LIKE UPPER(\"%, "
               "вода%\") ORDER BY rus"},
        Worked{"aqu*", "ruslat",
               "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"aqu%\") OR UPPER(lat) "
               "LIKE "
               "UPPER(\"%,aqu%\") OR UPPER(lat) LIKE UPPER(\"%, aqu%\") UNION SELECT lat,rus FROM "
               "ruslatx.dbf WHERE "
               "UPPER(lat) LIKE UPPER(\"aqu%\") OR UPPER(lat) LIKE UPPER(\"%,aqu%\") OR UPPER(lat) "
               "LIKE UPPER(\"%, "
               "aqu%\") ORDER BY lat"},
        Worked{"a?ua", "ruslat",
               "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"a_ua\") OR UPPER(lat) "
               "LIKE "
               "UPPER(\"%,a_ua\") OR UPPER(lat) LIKE UPPER(\"%, a_ua\") UNION SELECT lat,rus FROM "
               "ruslatx.dbf WHERE "
               "UPPER(lat) LIKE UPPER(\"a_ua\") OR UPPER(lat) LIKE UPPER(\"%,a_ua\") OR UPPER(lat) "
               "LIKE UPPER(\"%, "
               "a_ua\") ORDER BY lat"},
        Worked{"aqua terra", "ruslat",
               "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"aqua\") OR UPPER(lat) "
               "LIKE "
               "UPPER(\"terra\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE "
               "UPPER(\"aqua\") OR "
               "UPPER(lat) LIKE UPPER(\"terra\") ORDER BY lat"},
        Worked{"amicus", "proverb",
               "SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"%amicus%\") UNION "
               "SELECT lat,rus FROM "
               "proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"%amicus%\") ORDER BY lat"},
        Worked{"amicus certus", "proverb",
               "SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"amicus%certus%\") "
               "UNION SELECT lat,rus "
               "FROM proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"amicus%certus%\") ORDER BY lat"},
        Worked{"a?ua", "proverb",
               "SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"%a_ua\") UNION "
               "SELECT lat,rus FROM "
               "proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"%a_ua\") ORDER BY lat"},
        Worked{"amicus ", "proverb",
               "SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"amicus%%\") UNION "
               "SELECT lat,rus FROM "
               "proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"amicus%%\") ORDER BY lat"},
        Worked{"*", "ruslat",
               "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"%\") OR UPPER(lat) "
               "LIKE UPPER(\"%,%\") OR "
               "UPPER(lat) LIKE UPPER(\"%, %\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE "
               "UPPER(lat) LIKE "
               "UPPER(\"%\") OR UPPER(lat) LIKE UPPER(\"%,%\") OR UPPER(lat) LIKE UPPER(\"%, %\") "
               "ORDER BY lat"}));

TEST(Search, RejectsCharactersOutsideTheSetInOrderWithRepeats) {
    struct Case {
        const char* phrase;
        const char* invalid;
    };
    const Case cases[] = {{"aqua-1", "-1"},     {"a--b", "--"},  {"", "<пустая строка>"},
                          {"ёЁ", "ёЁ"},         {"a%b_c", "%_"}, {"\"a'", "\"'"},
                          {"a.b,c;d:", ".,;:"}, {"a\\b", "\\"}};
    for (const auto& c : cases) {
        Search s = buildSearch(cp(c.phrase), "ruslat", "lat", "rus");
        EXPECT_TRUE(s.rejected) << c.phrase;
        EXPECT_EQ(store::cp1251::toUtf8(s.invalidText), c.invalid) << c.phrase;
        EXPECT_TRUE(s.statement.empty());
    }
    EXPECT_EQ(buildSearch("x-y-", "ruslat", "lat", "rus").rejectedAt, (std::vector<size_t>{1, 3}));
}

TEST(Search, LastLetterDecidesTheColumnsAndLetterlessPhrasesKeepThem) {
    struct Case {
        const char* phrase;
        const char* before;
        const char* key;
    };
    const Case cases[] = {{"aqua вода", "lat", "rus"}, {"вода aqua", "rus", "lat"},
                          {"*", "rus", "rus"},         {"?", "lat", "lat"},
                          {"@", "rus", "rus"},         {"вода-1", "lat", "rus"}};
    for (const auto& c : cases) {
        std::string pair = std::string(c.before) == "lat" ? "rus" : "lat";
        Search s = buildSearch(cp(c.phrase), "ruslat", c.before, pair);
        EXPECT_EQ(s.keyField, c.key) << c.phrase;
        EXPECT_NE(s.pairField, s.keyField);
    }
    EXPECT_NE(buildSearch("@a", "ruslat", "lat", "rus").statement.find("\"@a%\""),
              std::string::npos);
}

TEST(Search, SplitsWordsAsTyped) {
    using W = std::vector<std::string>;
    EXPECT_EQ(splitWords("a b"), (W{"a", "b"}));
    EXPECT_EQ(splitWords("a  b"), (W{"a", " b"}));
    EXPECT_EQ(splitWords("a   b"), (W{"a", " ", "b"}));
    EXPECT_EQ(splitWords(" a"), (W{" a"}));
    EXPECT_EQ(splitWords("a "), (W{"a", ""}));
    EXPECT_NE(buildSearch(" aqua", "ruslat", "lat", "rus").statement.find("LIKE UPPER(\" aqua\")"),
              std::string::npos);
    EXPECT_NE(buildSearch("aqua ", "ruslat", "lat", "rus")
                  .statement.find("OR UPPER(lat) LIKE UPPER(\"\")"),
              std::string::npos);
}

TEST(Search, FiftyWordsAtMostInWordMode) {
    std::string fifty = "w";
    for (int i = 1; i < 50; ++i) fifty += " w";  // 49 separating spaces
    Search s = buildSearch(fifty, "ruslat", "lat", "rus");
    ASSERT_FALSE(s.rejected);
    size_t count = 0;
    for (size_t at = s.statement.find("LIKE UPPER(\"w\")"); at != std::string::npos;
         at = s.statement.find("LIKE UPPER(\"w\")", at + 1))
        ++count;
    EXPECT_EQ(count, 100u);  // every word once in each half

    Search tooMany = buildSearch(fifty + " w", "ruslat", "lat", "rus");
    EXPECT_TRUE(tooMany.rejected);
    EXPECT_TRUE(tooMany.tooManyWords);
    EXPECT_TRUE(tooMany.invalidText.empty());
    EXPECT_TRUE(tooMany.statement.empty());
}

TEST(LetterLists, BuildThreeLines) {
    EXPECT_EQ(latinLetterStatement("A", "ruslat"),
              "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"A%\")\r\n UNION SELECT "
              "lat,rus FROM ruslatx.dbf "
              "WHERE UPPER(lat) LIKE (\"A%\")\r\n ORDER BY lat\r\n");
    EXPECT_EQ(store::cp1251::toUtf8(russianLetterStatement(cp("Б"), "proverb")),
              "SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"Б%\")\r\n UNION "
              "SELECT rus,lat FROM "
              "proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"Б%\")\r\n ORDER BY rus\r\n");
    EXPECT_EQ(latinLetterStatement("*", "ruslat"),
              "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"%%\")\r\n UNION SELECT "
              "lat,rus FROM ruslatx.dbf "
              "WHERE UPPER(lat) LIKE (\"%%\")\r\n ORDER BY lat\r\n");
    EXPECT_EQ(
        baseStatement("proverb"),
        "SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat");
}

}  // namespace
}  // namespace search
