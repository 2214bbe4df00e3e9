// A result large enough for the sort's first spreading pass (65,536 rows and more), checked row by
// row against a plain sort in dictionary order: values that share long beginnings, differ only in
// letter case or in ё/Ё, end early, hold NUL bytes, or repeat across both tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fixture.h"
#include "store/collation.h"
#include "store/dbf_image.h"
#include "store/dbf_writer.h"
#include "store/query.h"

namespace store {
namespace {

using Pair = std::pair<std::string, std::string>;

std::vector<std::vector<std::string>> randomRows(std::mt19937& random, size_t count) {
    // Beginnings up to 30 bytes long, so that many values tie on the sort's 24 inline bytes.
    const std::vector<std::string> stems = {
        "",
        "a",
        "aqua, ae f",
        "amo, amavi, amatum, amare",
        "AMO, AMAVI, AMATUM, AMAR",
        "\xE2\xEE\xE4\xE0",
        "\xC2\xCE\xC4\xC0 \xE8 \xE7\xE5\xEC\xEB\xFF, \xE2\xEE\xE4\xE0",
        "\xA8\xEB\xEA\xE0",
        "\xB8\xEB\xEA\xE0",
        std::string("x\0y", 3)};
    const std::string tail = std::string("aAzZ \xE0\xC0\xFF\xDF\xB8\xA8\xC5\xE5,.") + '\0';
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < count; ++i) {
        std::vector<std::string> row;
        for (int column = 0; column < 2; ++column) {
            std::string v = stems[random() % stems.size()];
            for (size_t k = random() % 12; k > 0; --k) v += tail[random() % tail.size()];
            row.push_back(v.substr(0, 40));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Pair> expected(const std::vector<std::vector<std::string>>& main,
                           const std::vector<std::vector<std::string>>& extra, bool swapColumns) {
    std::vector<Pair> rows;
    for (const auto* table : {&main, &extra})
        for (const auto& r : *table) {
            Pair p(dbf::trimPadding(r[0]),
                   dbf::trimPadding(r[1]));  // LAT, RUS as the engine reads them
            if (swapColumns) std::swap(p.first, p.second);
            rows.push_back(p);
        }
    // ORDER BY lat: the first column when the statement selects lat first, else the second.
    auto key = [&](const Pair& p) -> const std::string& {
        return swapColumns ? p.second : p.first;
    };
    auto other = [&](const Pair& p) -> const std::string& {
        return swapColumns ? p.first : p.second;
    };
    std::sort(rows.begin(), rows.end(), [&](const Pair& a, const Pair& b) {
        int c = compareDictionary(key(a), key(b));
        return c != 0 ? c < 0 : compareDictionary(other(a), other(b)) < 0;
    });
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

TEST(LargeResult, SortsAndDropsRepeatsLikeAPlainSort) {
    testing::TempDir dir;
    std::mt19937 random(77);
    auto main = randomRows(random, 70000);
    auto extra = randomRows(random, 2000);
    for (size_t i = 0; i < 1000; ++i)
        extra.push_back(main[i * 37]);  // the same entries in both tables
    dbf::createTable(dir / "ruslat.dbf", {{"LAT", 40}, {"RUS", 40}}, main);
    dbf::createTable(dir / "ruslatx.dbf", {{"LAT", 40}, {"RUS", 40}}, extra);
    for (bool swapColumns : {false, true}) {
        Query q(dir.path());
        q.setText(swapColumns ? "SELECT rus,lat FROM ruslat.dbf UNION SELECT rus,lat FROM "
                                "ruslatx.dbf ORDER BY lat"
                              : "SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM "
                                "ruslatx.dbf ORDER BY lat");
        q.open();
        std::vector<Pair> rows;
        for (size_t i = 0; i < q.recordCount(); ++i)
            rows.emplace_back(q.result().text(i, 0), q.result().text(i, 1));
        std::vector<Pair> want = expected(main, extra, swapColumns);
        ASSERT_GT(want.size(), size_t{65536});
        ASSERT_EQ(rows.size(), want.size()) << "columns swapped: " << swapColumns;
        auto mismatch = std::mismatch(rows.begin(), rows.end(), want.begin());
        EXPECT_TRUE(mismatch.first == rows.end())
            << "first difference at row " << (mismatch.first - rows.begin())
            << ", columns swapped: " << swapColumns;
    }
}

}  // namespace
}  // namespace store
