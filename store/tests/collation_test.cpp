// UPPER and dictionary order.
#include "store/collation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"

namespace store {
namespace {

using testing::cp;

TEST(Collation, UpperTouchesOnlyLatinAndRussianLetters) {
    EXPECT_EQ(upper(cp("aqua, ae f — вода ёж Ёж 1_%")), cp("AQUA, AE F — ВОДА ёЖ ЁЖ 1_%"));
}

TEST(Collation, DictionaryOrderIgnoresCaseAndPutsIoAfterIe) {
    std::vector<std::string> words = {cp("ж"),      cp("ёлка"),    cp("Ель"), cp("ель"),
                                      cp("еда"),    cp("Б"),       "b",       "A",
                                      "aqua, ae f", "aquaeductus", "aqua"};
    std::sort(words.begin(), words.end(),
              [](auto& a, auto& b) { return compareDictionary(a, b) < 0; });
    std::vector<std::string> expected = {"A",       "aqua",     "aqua, ae f", "aquaeductus",
                                         "b",       cp("Б"),    cp("еда"),    cp("Ель"),
                                         cp("ель"), cp("ёлка"), cp("ж")};
    EXPECT_EQ(words, expected);
}

TEST(Collation, OrderIsTotal) {
    EXPECT_LT(compareDictionary("A", "a"), 0);  // equal in capitals: raw bytes decide
    EXPECT_GT(compareDictionary("a", "A"), 0);
    EXPECT_EQ(compareDictionary("a", "a"), 0);
    EXPECT_LT(compareDictionary(cp("Ё"), cp("ё")), 0);
}

}  // namespace
}  // namespace store
