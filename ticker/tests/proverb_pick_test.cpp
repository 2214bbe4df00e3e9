// The proverb pick: text layout, repeatability, a uniform draw, and the main table only.
#include "ticker/proverb_pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "store/table.h"
#include "store/tests/fixture.h"

namespace ticker {
namespace {

using store::testing::utf;

TEST(ProverbPick, TextOfEmptyOneRowAndManyRowTables) {
    store::testing::TempDir dir;
    store::testing::writeTable(dir.path(), "proverb.dbf", {}, 150, 250);
    store::Table proverbs(dir.path());
    proverbs.setName("proverb.dbf");
    proverbs.open();
    EXPECT_EQ(pickProverb(proverbs, 1234), "  [  ]");
    proverbs.close();

    store::testing::writeTable(dir.path(), "proverb.dbf", {{"Festina lente", "Поспешай медленно"}},
                               150, 250);
    store::testing::writeTable(dir.path(), "proverbx.dbf", {{"Amicus Plato", "Платон мне друг"}},
                               150, 250);
    proverbs.open();
    for (uint32_t ms : {0u, 1u, 86399999u})
        EXPECT_EQ(utf(pickProverb(proverbs, ms)), "Поспешай медленно  [ Festina lente ]");
}

TEST(ProverbPick, SameMillisecondSameRow) {
    for (uint32_t ms : {0u, 777u, 43200000u}) EXPECT_EQ(pickRow(ms, 800), pickRow(ms, 800));
    EXPECT_EQ(pickRow(5, 0), 0u);
    EXPECT_EQ(pickRow(5, 1), 0u);
}

TEST(ProverbPick, DrawIsUniformOverSeeds) {
    // Chi-square over 20 rows and 200,000 consecutive seeds; 19 degrees of freedom, bound at p =
    // 0.001.
    const size_t rows = 20, draws = 200000;
    std::vector<double> counts(rows, 0);
    for (uint32_t ms = 0; ms < draws; ++ms) counts[pickRow(ms, rows)] += 1;
    double expected = static_cast<double>(draws) / rows, chi2 = 0;
    for (double c : counts) chi2 += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi2, 43.82);
}

}  // namespace
}  // namespace ticker
