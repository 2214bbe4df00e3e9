// LIKE over capitalised values: the whole value must match.
#include <gtest/gtest.h>

#include "fixture.h"
#include "like.h"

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
        LikeCase{"%, a_ua", true, "terra, aqua", true}, LikeCase{"%a_ua", true, "aqua vitae", false},
        // "_" at the ends, and "_" needing exactly one character
        LikeCase{"_qua", true, "aqua", true}, LikeCase{"aqu_", true, "aqua", true},
        LikeCase{"_", true, "", false}, LikeCase{"%_", true, "", false}, LikeCase{"%_", true, "x", true},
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
        LikeCase{"@%", true, "@home", true}));

}  // namespace
}  // namespace store
