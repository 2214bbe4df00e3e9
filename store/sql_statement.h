// The one statement form the engine runs:
//   SELECT a,b FROM t.dbf [WHERE cond {OR cond}] UNION SELECT a,b FROM tx.dbf [WHERE ...] ORDER BY
//   c
// where a, b, c are the columns lat and rus and cond is UPPER(col) LIKE UPPER("s") or
// UPPER(col) LIKE ("s").
#pragma once

#include <array>
#include <string>
#include <vector>

namespace store::sql {

enum class Column { Lat, Rus };

struct Condition {
    Column column;
    std::string pattern;
    bool upperPattern;  // LIKE UPPER("s") rather than LIKE ("s")
};

struct Select {
    std::string table;                  // bare file name, "ruslat.dbf"
    std::vector<Condition> conditions;  // alternatives; none means every row
};

struct Statement {
    Column first;
    Column second;
    std::array<Select, 2> selects;
    Column orderBy;
};

const char* columnName(Column c);

}  // namespace store::sql
