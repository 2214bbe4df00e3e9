// The proverb of the moment: which row of the proverb table a pick shows, and the text it shows.
// Plain C++, so that a test can hand it the clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace store {
class Table;
}

namespace ticker {

// The table the proverbs are picked from.
inline constexpr const char* kProverbTable = "proverb.dbf";

// Milliseconds since midnight, UTC: the seed of every pick.
uint32_t utcMillisecondsOfDay();

// The row drawn uniformly from 0 … rowCount−1 by a generator seeded with the given milliseconds;
// 0 for an empty table. The same milliseconds always give the same row.
size_t pickRow(uint32_t millisecondsOfDay, size_t rowCount);

// Field 1, "  [ ", field 0, " ]".
std::string tickerText(std::string_view field1, std::string_view field0);

// Goes to the table's first row, moves by the drawn number of rows and returns the row's text.
std::string pickProverb(store::Table& proverbs, uint32_t millisecondsOfDay);

}  // namespace ticker
