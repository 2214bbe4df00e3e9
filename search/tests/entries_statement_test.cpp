// The search through forms: which words are looked up, and the statement that lists exactly the
// entries found, checked as text and against the engine.
#include "search/entries_statement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "store/cp1251.h"
#include "store/query.h"
#include "store/tests/fixture.h"

namespace search {
namespace {

using store::testing::cp;
using Words = std::vector<std::string>;

TEST(FormWords, SplitsALatinPhraseWithoutMasks) {
    struct Case {
        const char* phrase;
        Words words;
    };
    const Case cases[] = {
        {"aquae", {"aquae"}},
        {"amicum  amici amicum ", {"amicum", "amici"}},  // blanks of any number, each word once
        {" rebus", {"rebus"}},
        {"aqua*", {}},  // a mask: no look-up
        {"aqu?e", {}},
        {"@@", {}},  // no Latin letter
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(formWords(c.phrase), c.words) << '"' << c.phrase << '"';
    EXPECT_EQ(formWords(cp("вода aquae")), (Words{cp("вода"), "aquae"}));
}

TEST(EntriesStatement, NamesEachEntryInBothTables) {
    EXPECT_EQ(
        entriesStatement({"aqua, ae f", "sum, fui, -, esse"}),
        "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"aqua, ae f\") OR UPPER(lat) "
        "LIKE "
        "UPPER(\"sum, fui, -, esse\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE "
        "UPPER(\"aqua, ae f\") OR UPPER(lat) LIKE UPPER(\"sum, fui, -, esse\") ORDER BY lat");
}

std::vector<std::string> run(const std::filesystem::path& folder, const std::string& statement) {
    store::Query query(folder);
    query.setText(statement);
    query.open();
    std::vector<std::string> rows;
    for (size_t i = 0; i < query.recordCount(); ++i, query.next())
        rows.push_back(query.fieldText("LAT"));
    std::sort(rows.begin(),
              rows.end());  // the order of rows that differ in case alone is the engine's
    return rows;
}

TEST(EntriesStatement, FindsExactlyTheNamedEntries) {
    store::testing::TempDir dir;
    store::testing::writeTable(dir.path(), "ruslat.dbf",
                               {{"aqua, ae f", "вода"},
                                {"aquaeductus, us m", "водопровод"},
                                {"Aqua, ae f", "Аква"},
                                {"terra, ae f", "земля"},
                                {"\"quasi\", adv", "как бы"}});
    store::testing::writeTable(dir.path(), "ruslatx.dbf", {{"aquila, ae f", "орел"}});
    // Neither a longer entry that begins the same nor a word between commas is found; letter case
    // does not count, as in every search; the additional table is searched too.
    EXPECT_EQ(run(dir.path(), entriesStatement({"aqua, ae f", "aquila, ae f"})),
              (std::vector<std::string>{"Aqua, ae f", "aqua, ae f", "aquila, ae f"}));
    EXPECT_EQ(run(dir.path(), entriesStatement({"\"quasi\", adv"})),
              (std::vector<std::string>{"\"quasi\", adv"}));
}

}  // namespace
}  // namespace search
