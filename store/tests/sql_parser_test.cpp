// The statement form: what is accepted, and refusals that name the word and its place.
#include "store/sql_parser.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "store/engine_error.h"

namespace store::sql {
namespace {

TEST(SqlParser, ReadsTheFullForm) {
    Statement st = parse(
        "SELECT rus,lat FROM ruslat.dbf WHERE UPPER(rus) LIKE UPPER(\"a%\") OR UPPER(rus) LIKE "
        "(\"%,b\")\r\n"
        " UNION SELECT rus,lat FROM ruslatx.dbf ORDER by lat\r\n");
    EXPECT_EQ(st.first, Column::Rus);
    EXPECT_EQ(st.second, Column::Lat);
    EXPECT_EQ(st.orderBy, Column::Lat);
    EXPECT_EQ(st.selects[0].table, "ruslat.dbf");
    ASSERT_EQ(st.selects[0].conditions.size(), 2u);
    EXPECT_TRUE(st.selects[0].conditions[0].upperPattern);
    EXPECT_FALSE(st.selects[0].conditions[1].upperPattern);
    EXPECT_EQ(st.selects[0].conditions[1].pattern, "%,b");
    EXPECT_TRUE(st.selects[1].conditions.empty());
}

TEST(SqlParser, KeyWordsInAnyCaseAndLineBreaksBetweenWords) {
    Statement st = parse(
        "select\nLAT , Rus\tfrom proverb.dbf where upper ( lat ) like upper ( \"x\" )\r"
        "union\r\nSeLeCt lat,rus FROM proverbx.dbf order\nBY rus\n");
    EXPECT_EQ(st.orderBy, Column::Rus);
    EXPECT_EQ(st.selects[1].table, "proverbx.dbf");
}

struct Refusal {
    const char* statement;
    const char* expected;  // part of the message, UTF-8
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.statement; }

class SqlRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SqlRefusal, NamesTheWordAndPosition) {
    try {
        parse(GetParam().statement);
        ADD_FAILURE() << "accepted: " << GetParam().statement;
    } catch (const EngineError& e) {
        std::string message = testing::utf(e.what());
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqlRefusal,
    ::testing::Values(
        Refusal{"", "ожидалось SELECT, а стоит конец запроса (позиция 1)"},
        Refusal{"SELECT lat,rus FORM ruslat.dbf", "ожидалось FROM, а стоит \"FORM\" (позиция 16)"},
        Refusal{"DELETE FROM ruslat.dbf", "\"DELETE\" (позиция 1)"},
        Refusal{"SELECT lat,rus FROM ruslat.dbf ORDER BY lat",
                "ожидалось UNION, а стоит \"ORDER\" (позиция 32)"},
        Refusal{"SELECT lat,lat FROM a.dbf UNION SELECT lat,lat FROM ax.dbf ORDER BY lat",
                "столбцы должны быть разными"},
        Refusal{"SELECT lat,rus FROM a.dbf UNION SELECT rus,lat FROM ax.dbf ORDER BY lat",
                "одни и те же столбцы"},
        Refusal{"SELECT lat,foo FROM a.dbf",
                "ожидалось столбец lat или rus, а стоит \"foo\" (позиция 12)"},
        Refusal{"SELECT lat,rus FROM ../etc/passwd.dbf UNION",
                "\"../etc/passwd.dbf\" (позиция 21): таблица должна лежать"},
        Refusal{"SELECT lat,rus FROM /tmp/a.dbf UNION", "таблица должна лежать в папке данных"},
        Refusal{"SELECT lat,rus FROM a\\b.dbf UNION", "таблица должна лежать в папке данных"},
        Refusal{"SELECT lat,rus FROM ruslat UNION", "должно оканчиваться на .dbf"},
        Refusal{
            "SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM proverbx.dbf ORDER BY lat",
            "вторая таблица должна называться ruslatx.dbf"},
        Refusal{"SELECT lat,rus FROM a.dbf WHERE lat LIKE \"x\"",
                "ожидалось UPPER, а стоит \"lat\""},
        Refusal{"SELECT lat,rus FROM a.dbf WHERE UPPER(lat) LIKE UPPER(\"x) UNION",
                "строка не закрыта кавычкой (позиция 55)"},
        Refusal{"SELECT lat,rus FROM a.dbf WHERE UPPER(lat) LIKE UPPER(x) UNION",
                "ожидалось строка в кавычках"},
        Refusal{"SELECT lat,rus FROM a.dbf UNION SELECT lat,rus FROM ax.dbf ORDER BY lat; DROP",
                "ожидалось столбец lat или rus, а стоит \"lat;\" (позиция 69)"},
        Refusal{"SELECT lat,rus FROM a.dbf UNION SELECT lat,rus FROM ax.dbf ORDER BY lat lat",
                "ожидалось конец запроса, а стоит \"lat\" (позиция 73)"}));

}  // namespace
}  // namespace store::sql
