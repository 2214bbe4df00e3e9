// The index of both dictionary tables: the entries of the shipped table read on another thread, and
// the user's table read again as soon as its file changes (an entry posted in the editor).
#include "forms/forms_index.h"

#include <gtest/gtest.h>

#include <chrono>

#include "store/tests/fixture.h"

namespace forms {
namespace {

using store::testing::cp;

// Writes the user's table anew and dates it a second after its last writing, as a later post
// would be dated.
void rewriteUsersTable(const std::filesystem::path& folder, const store::testing::Rows& rows) {
    const auto file = folder / "ruslatx.dbf";
    const auto before = std::filesystem::last_write_time(file);
    store::testing::writeTable(folder, "ruslatx.dbf", rows);
    std::filesystem::last_write_time(file, before + std::chrono::seconds(1));
}

TEST(FormsIndex, KnowsTheEntriesOfBothTablesAndFollowsTheUsersTable) {
    store::testing::TempDir dir;
    store::testing::writeTable(dir.path(), "ruslat.dbf",
                               {{"aqua, ae f", "вода"}, {"terra, ae f", "земля"}});
    store::testing::writeTable(dir.path(), "ruslatx.dbf", {});
    Index index(dir.path());
    index.startReading();
    EXPECT_TRUE(index.contains("aqua, ae f"));
    EXPECT_FALSE(index.contains("novus, a, um"));

    rewriteUsersTable(dir.path(), {{"novus, a, um", "новый"}});
    EXPECT_TRUE(index.contains("novus, a, um"));
    EXPECT_TRUE(index.contains("terra, ae f"));
    rewriteUsersTable(dir.path(), {{"vetus, eris", "старый"}});  // the same size
    EXPECT_FALSE(index.contains("novus, a, um"));
    EXPECT_TRUE(index.contains("vetus, eris"));
}

TEST(FormsIndex, ReadingsOfBothTablesEachEntryOnceAndTheirRussian) {
    store::testing::TempDir dir;
    store::testing::writeTable(
        dir.path(), "ruslat.dbf",
        {{"aqua, ae f", "вода"}, {"aqua, ae f", "море"}, {"terra, ae f", "земля"}});
    store::testing::writeTable(dir.path(), "ruslatx.dbf",
                               {{"aqua, ae f", "влага"}, {"novus, a, um", "новый"}});
    Index index(dir.path());
    index.startReading();
    std::vector<Reading> aquam = index.analyse("aquam");
    ASSERT_EQ(aquam.size(), 1u);  // one entry, though both tables hold it
    EXPECT_EQ(aquam[0].lat, "aqua, ae f");
    EXPECT_NE(aquam[0].grammar.find(cp("вин.")), std::string::npos);
    std::vector<Reading> novarum = index.analyse("novarum");
    ASSERT_EQ(novarum.size(), 1u);
    EXPECT_EQ(novarum[0].lat, "novus, a, um");
    // The Russian of every row of the entry, in either table; nothing for an entry not asked of.
    std::map<std::string, std::string> russian = index.russianOf({"aqua, ae f", "novus, a, um"});
    EXPECT_EQ(russian.size(), 2u);
    EXPECT_EQ(russian["novus, a, um"], cp("новый"));
    std::string aqua = russian["aqua, ae f"];
    for (const char* text : {"вода", "море", "влага"})
        EXPECT_NE(aqua.find(cp(text)), std::string::npos) << text;
    EXPECT_FALSE(index.paradigm("novus, a, um").empty());  // the user's entry inflects
    EXPECT_TRUE(index.analyse("nemo").empty());
    EXPECT_TRUE(index.paradigm("nemo").empty());
}

TEST(FormsIndex, ReadsTheShippedTableOnFirstQuestionWhenNotStarted) {
    store::testing::TempDir dir;
    store::testing::writeTable(dir.path(), "ruslat.dbf", {{"aqua, ae f", "вода"}});
    store::testing::writeTable(dir.path(), "ruslatx.dbf", {});
    Index index(dir.path());
    EXPECT_TRUE(index.contains("aqua, ae f"));
}

TEST(FormsIndex, AMissingTableIsTheEnginesError) {
    store::testing::TempDir dir;
    Index index(dir.path());
    index.startReading();
    EXPECT_ANY_THROW(index.contains("aqua, ae f"));
}

}  // namespace
}  // namespace forms
