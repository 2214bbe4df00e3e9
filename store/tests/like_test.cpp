// LIKE over capitalised values: the whole value must match.
#include "store/like.h"

#include <gtest/gtest.h>

#include <random>

#include "fixture.h"
#include "store/collation.h"

namespace store {
namespace {

using testing::cp;

struct LikeCase {
    const char* pattern;
    bool upperPattern;
    const char* value;
    bool matches;
};

void PrintTo(const LikeCase& c, std::ostream* os) { *os << c.value << " LIKE " << c.pattern; }

class LikeTest : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikeTest, Matches) {
    const auto& c = GetParam();
    EXPECT_EQ(LikePattern(cp(c.pattern), c.upperPattern).matchesUpper(cp(c.value)), c.matches)
        << "\"" << c.value << "\" LIKE \"" << c.pattern << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LikeTest,
    ::testing::Values(
        // prefixes and items after a comma, as the key-phrase search builds them
        LikeCase{"aqua%", true, "aqua, ae f", true}, LikeCase{"aqua%", true, "Aquae", true},
        LikeCase{"%, ae%", true, "aqua, ae f", true}, LikeCase{"%,ae%", true, "aqua, ae f", false},
        LikeCase{"aqua%", true, "terra aqua", false}, LikeCase{"вода%", true, "Вода, влага", true},
        // no "%": the whole value, any length difference fails
        LikeCase{"aqua", true, "aqua", true}, LikeCase{"aqua", true, "aquaa", false},
        LikeCase{"a_ua", true, "aqua", true}, LikeCase{"a_ua", true, "aqu", false},
        LikeCase{"%, a_ua", true, "terra, aqua", true},
        LikeCase{"%a_ua", true, "aqua vitae", false},
        // "_" at the ends, and "_" needing exactly one character
        LikeCase{"_qua", true, "aqua", true}, LikeCase{"aqu_", true, "aqua", true},
        LikeCase{"_", true, "", false}, LikeCase{"%_", true, "", false},
        LikeCase{"%_", true, "x", true},
        // empty pattern and runs of "%"
        LikeCase{"", true, "", true}, LikeCase{"", true, "a", false}, LikeCase{"%", true, "", true},
        LikeCase{"%%", true, "anything", true}, LikeCase{"%%", true, "", true},
        LikeCase{"amicus%%", true, "Amicus certus", true},
        // words in order, the first at the start
        LikeCase{"amicus%certus%", true, "Amicus certus in re incerta cernitur", true},
        LikeCase{"certus%amicus%", true, "Amicus certus in re incerta cernitur", false},
        LikeCase{"a%a", true, "a", false}, LikeCase{"a%a", true, "aa", true},
        LikeCase{"%aa%aa%", true, "aaa", false}, LikeCase{"%aa%aa%", true, "aaaa", true},
        // LIKE ("s") leaves the pattern as typed: a small letter never meets a capitalised value
        LikeCase{"a%", false, "aqua", false}, LikeCase{"A%", false, "aqua", true},
        LikeCase{"%%", false, "aqua", true},
        // ё is no letter for UPPER: it matches only itself
        LikeCase{"ёж%", true, "Ёжик", false}, LikeCase{"ёж%", true, "ёжик", true},
        // every other character matches only itself
        LikeCase{"a.c", true, "abc", false}, LikeCase{"a*c", true, "abc", false},
        LikeCase{"@%", true, "@home", true},
        // a "%...%" search goes sixteen places at a time while the value allows: matches on either
        // side of that boundary and at the last place a segment fits
        LikeCase{"%aqua%", true, "xxxxxxxxxxxxxxxAQUA", true},
        LikeCase{"%aqua%", true, "xxxxxxxxxxxxxxxxaqua", true},
        LikeCase{"%aqua%", true, "xxxxxxxxxxxxxxxAQU", false},
        LikeCase{"%, a_ua%", true, "xxxxxxxxxxxxxxxxxx, Agua", true},
        LikeCase{"%x%", true, "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyx", true}));

// The whole-value LIKE as a table of prefixes: "pattern[0, i) matches value[0, j)".
bool referenceLike(std::string_view pattern, bool upperPattern, std::string_view value) {
    std::string v = upper(value), p = upperPattern ? upper(pattern) : std::string(pattern);
    std::vector<std::vector<char>> m(p.size() + 1, std::vector<char>(v.size() + 1, 0));
    m[0][0] = 1;
    for (size_t i = 1; i <= p.size(); ++i)
        for (size_t j = 0; j <= v.size(); ++j) {
            if (p[i - 1] == '%')
                m[i][j] = m[i - 1][j] || (j > 0 && m[i][j - 1]);
            else if (j > 0 && (p[i - 1] == '_' || p[i - 1] == v[j - 1]))
                m[i][j] = m[i - 1][j - 1];
        }
    return m[p.size()][v.size()];
}

// Random patterns and values over bytes that tell the cases apart (a letter in both cases in both
// alphabets, ё and Ё, NUL, a blank, a byte that only differs from a letter in bit 0x20) agree with
// the reference, values long enough to be searched sixteen bytes at a time among them.
TEST(LikeDifferential, AgreesWithTheReferenceOnRandomCases) {
    const std::string bytes = std::string("aAbB,@`_ ") + '\0' + "\xE0\xC0\xE1\xB8\xA8";
    const std::string patternBytes = bytes + "%%__";
    std::mt19937 random(1234);
    auto text = [&](const std::string& from, size_t maxLength) {
        std::string t(random() % (maxLength + 1), ' ');
        for (char& c : t) c = from[random() % from.size()];
        return t;
    };
    const std::string fewBytes = "aA\xE0\xC0_";
    for (int i = 0; i < 100000; ++i) {
        std::string pattern = text(patternBytes, i % 4 == 0 ? 12 : 5);
        std::string value = text(i % 5 == 0 ? fewBytes : bytes, i % 2 == 0 ? 48 : 8);
        bool upperPattern = i % 3 != 0;
        LikePattern like(pattern, upperPattern);
        bool expected = referenceLike(pattern, upperPattern, value);
        ASSERT_EQ(like.matchesUpper(value), expected)
            << "pattern \"" << pattern << "\" upper " << upperPattern << " value \"" << value
            << "\"";
        // Reading ahead into bytes that would match if they were part of the value.
        std::string ahead = value + std::string(LikePattern::kReadAhead, 'a');
        ASSERT_EQ(like.matchesUpperReadingAhead(std::string_view(ahead.data(), value.size())),
                  expected)
            << "reading ahead: pattern \"" << pattern << "\" value \"" << value << "\"";
    }
}

}  // namespace
}  // namespace store
