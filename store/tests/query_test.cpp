// Statements over a small dictionary and proverb fixture: the statements the program builds return
// the rows they must, and the cursor behaves as the grid and navigator expect.
#include "store/query.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "store/engine_error.h"

namespace store {
namespace {

using testing::cp;
using testing::utf;

class QueryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::writeTable(dir.path(), "ruslat.dbf",
                            {{"aqua, ae f", "вода, влага"},
                             {"terra, ae f", "земля, суша"},
                             {"aquila, ae f", "орел"},
                             {"Aqua", "вода (имя)"},
                             {"amicus, i m", "друг"},
                             {"aquaeductus, us m", "водопровод"},
                             {"umbra, ae f", "тень, водяной призрак"}},
                            60, 120);
        testing::writeTable(dir.path(), "ruslatx.dbf",
                            {{"aqua, ae f", "вода, влага"},  // the same entry as in the main table
                             {"aqu", "проба"},
                             {"terra", "земля   "}});  // typed with blanks at the end
        testing::writeTable(
            dir.path(), "proverb.dbf",
            {{"Amicus certus in re incerta cernitur", "Верный друг познается в беде"},
             {"Aqua vitae", "Живая вода"},
             {"Errare humanum est", "Человеку свойственно ошибаться"}},
            150, 250);
        testing::writeTable(dir.path(), "proverbx.dbf", {{"Amicus Plato", "Платон мне друг"}}, 150,
                            250);
    }

    // The rows of a statement as "first|second" lines, in UTF-8.
    std::vector<std::string> rows(const std::string& statementUtf8) {
        Query q(dir.path());
        q.setText(cp(statementUtf8));
        q.open();
        std::vector<std::string> out;
        for (size_t i = 0; i < q.recordCount(); ++i)
            out.push_back(utf(std::string(q.result().text(i, 0))) + "|" +
                          utf(std::string(q.result().text(i, 1))));
        return out;
    }

    testing::TempDir dir;
};

using Rows = std::vector<std::string>;

TEST_F(QueryTest, WorkedSearchStatements) {
    struct Case {
        const char* statement;
        Rows expected;
    };
    const Case cases[] = {
        {"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"aqua%\") OR UPPER(lat) LIKE "
         "UPPER(\"%,aqua%\") "
         "OR UPPER(lat) LIKE UPPER(\"%, aqua%\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE "
         "UPPER(lat) LIKE "
         "UPPER(\"aqua%\") OR UPPER(lat) LIKE UPPER(\"%,aqua%\") OR UPPER(lat) LIKE UPPER(\"%, "
         "aqua%\") ORDER BY lat",
         {"Aqua|вода (имя)", "aqua, ae f|вода, влага", "aquaeductus, us m|водопровод"}},
        {"SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"вода%\") OR UPPER(rus) LIKE "
         "UPPER(\"%,вода%\") "
         "OR UPPER(rus) LIKE UPPER(\"%, вода%\") UNION SELECT rus,lat FROM ruslatx.dbf WHERE "
         "UPPER(rus) LIKE "
         "UPPER(\"вода%\") OR UPPER(rus) LIKE UPPER(\"%,вода%\") OR UPPER(rus) LIKE UPPER(\"%, "
         "вода%\") ORDER BY rus",
         {"вода (имя)|Aqua", "вода, влага|aqua, ae f"}},
        {"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"a_ua\") OR UPPER(lat) LIKE "
         "UPPER(\"%,a_ua\") OR "
         "UPPER(lat) LIKE UPPER(\"%, a_ua\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE "
         "UPPER(lat) LIKE "
         "UPPER(\"a_ua\") OR UPPER(lat) LIKE UPPER(\"%,a_ua\") OR UPPER(lat) LIKE UPPER(\"%, "
         "a_ua\") ORDER BY lat",
         {"Aqua|вода (имя)"}},
        {"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"aqua\") OR UPPER(lat) LIKE "
         "UPPER(\"terra\") "
         "UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"aqua\") OR "
         "UPPER(lat) LIKE "
         "UPPER(\"terra\") ORDER BY lat",
         {"Aqua|вода (имя)", "terra|земля"}},
        {"SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"%amicus%\") UNION SELECT "
         "lat,rus FROM "
         "proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"%amicus%\") ORDER BY lat",
         {"Amicus certus in re incerta cernitur|Верный друг познается в беде",
          "Amicus Plato|Платон мне друг"}},
        {"SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"amicus%certus%\") UNION "
         "SELECT lat,rus FROM "
         "proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"amicus%certus%\") ORDER BY lat",
         {"Amicus certus in re incerta cernitur|Верный друг познается в беде"}},
        {"SELECT lat,rus FROM proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"%a_ua\") UNION SELECT "
         "lat,rus FROM "
         "proverbx.dbf WHERE UPPER(lat) LIKE UPPER(\"%a_ua\") ORDER BY lat",
         Rows{}},
        // the letter lists: three lines, each followed by CR LF
        {"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"T%\")\r\n UNION SELECT lat,rus "
         "FROM ruslatx.dbf "
         "WHERE UPPER(lat) LIKE (\"T%\")\r\n ORDER BY lat\r\n",
         {"terra|земля", "terra, ae f|земля, суша"}},
        {"SELECT rus,lat FROM proverb.dbf WHERE UPPER(rus) LIKE UPPER(\"ж%\")\r\n UNION SELECT "
         "rus,lat FROM "
         "proverbx.dbf WHERE UPPER(rus) LIKE UPPER(\"ж%\")\r\n ORDER BY rus\r\n",
         {"Живая вода|Aqua vitae"}},
        {"SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"Q%\")\r\n UNION SELECT lat,rus "
         "FROM ruslatx.dbf "
         "WHERE UPPER(lat) LIKE (\"Q%\")\r\n ORDER BY lat\r\n",
         Rows{}},
    };
    for (const auto& c : cases) EXPECT_EQ(rows(c.statement), c.expected) << c.statement;
}

TEST_F(QueryTest, WholeBaseListingJoinsBothTablesOnce) {
    // The start-up statement: RUS before LAT, ordered by LAT; the shared entry appears once.
    Rows all = rows(
        "SELECT rus,lat FROM ruslat.dbf UNION SELECT rus,lat FROM ruslatx.dbf\r\nORDER by lat");
    Rows expected = {"друг|amicus, i m",
                     "проба|aqu",
                     "вода (имя)|Aqua",
                     "вода, влага|aqua, ae f",
                     "водопровод|aquaeductus, us m",
                     "орел|aquila, ae f",
                     "земля|terra",
                     "земля, суша|terra, ae f",
                     "тень, водяной призрак|umbra, ae f"};
    EXPECT_EQ(all, expected);
    EXPECT_EQ(rows("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"%%\") UNION SELECT "
                   "lat,rus FROM "
                   "ruslatx.dbf WHERE UPPER(lat) LIKE (\"%%\") ORDER BY lat")
                  .size(),
              all.size());
}

TEST_F(QueryTest, EmptyPatternMatchesOnlyEmptyValues) {
    testing::writeTable(dir.path(), "ruslatx.dbf", {{"", "пусто"}});
    EXPECT_EQ(rows("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"aqua\") OR "
                   "UPPER(lat) LIKE UPPER(\"\")"
                   " UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"aqua\") "
                   "OR UPPER(lat) LIKE "
                   "UPPER(\"\") ORDER BY lat"),
              (Rows{"|пусто", "Aqua|вода (имя)"}));
}

TEST_F(QueryTest, CursorStatesForTheNavigator) {
    Query q(dir.path());
    q.setText(
        "SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat");
    q.open();
    ASSERT_EQ(q.recordCount(), 4u);
    EXPECT_TRUE(q.atBeginning());
    EXPECT_FALSE(q.atEnd());
    EXPECT_EQ(utf(q.fieldText("LAT")), "Amicus certus in re incerta cernitur");
    q.last();
    EXPECT_TRUE(q.atEnd());
    EXPECT_FALSE(q.atBeginning());
    q.next();  // past the end stays on the last row
    EXPECT_EQ(q.currentRow(), 3u);
    EXPECT_EQ(utf(q.fieldText("rus")), "Человеку свойственно ошибаться");
    q.prior();
    EXPECT_FALSE(q.atEnd());
    q.first();
    q.prior();
    EXPECT_TRUE(q.atBeginning());
    EXPECT_EQ(q.currentRow(), 0u);
    EXPECT_THROW(q.fieldText("foo"), EngineError);
}

TEST_F(QueryTest, EmptyResultHasNoRowsAndEmptyTexts) {
    Query q(dir.path());
    q.setText(
        "SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE (\"Z%\") UNION SELECT lat,rus FROM "
        "ruslatx.dbf "
        "WHERE UPPER(lat) LIKE (\"Z%\") ORDER BY lat");
    q.open();
    EXPECT_EQ(q.recordCount(), 0u);
    EXPECT_TRUE(q.atBeginning());
    EXPECT_TRUE(q.atEnd());
    EXPECT_EQ(q.fieldText("lat"), "");
    q.next();
    q.last();
    EXPECT_TRUE(q.atEnd());
}

TEST_F(QueryTest, TextIsKeptAsLines) {
    Query q(dir.path());
    q.setText("a\rb\nc\r\nd\r\n");
    EXPECT_EQ(q.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(q.text(), "a\r\nb\r\nc\r\nd\r\n");
    q.setText(q.text() + " UNION");
    EXPECT_EQ(q.lines().size(), 5u);
}

TEST_F(QueryTest, FailuresLeaveTheQueryClosed) {
    Query q(dir.path());
    std::filesystem::remove(dir / "proverbx.dbf");
    q.setText(
        "SELECT lat,rus FROM proverb.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat");
    try {
        q.open();
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(utf(e.what()), "Таблица \"proverbx.dbf\": файл не найден.");
    }
    EXPECT_FALSE(q.isOpen());
    EXPECT_THROW(q.recordCount(), EngineError);
}

// A view of the rows hears of every replaced result, before and after, a failed opening included,
// and sees the result as it is after each.
TEST_F(QueryTest, ObserverHearsEveryReplacedResult) {
    struct Log : Query::Observer {
        const Query* query = nullptr;
        std::vector<std::string> heard;
        void resultAboutToBeReset() override { heard.push_back("before"); }
        void resultReset() override { heard.push_back(query->isOpen() ? "open" : "closed"); }
    } log;
    Query q(dir.path());
    log.query = &q;
    q.setObserver(&log);
    q.setText("SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat");
    q.open();
    q.next();  // moves are not told
    q.close();
    q.setText("SELECT lat,rus FROM nosuch.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat");
    EXPECT_THROW(q.open(), EngineError);
    EXPECT_EQ(log.heard,
              (std::vector<std::string>{"before", "open", "before", "closed", "before", "closed"}));
    q.setObserver(nullptr);
    q.close();
    EXPECT_EQ(log.heard.size(), 6u);
}

}  // namespace
}  // namespace store
