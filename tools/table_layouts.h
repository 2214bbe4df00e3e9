// Field widths of the four shipped tables. ruslatx.dbf is LAT 45, RUS 35 as the editor expects;
// the others are wide enough for the longest entries and proverbs we ship.
#pragma once

#include <array>

namespace tools {

struct Layout {
    const char* fileName;
    const char* sourceFolder;  // under SOURCE_DIR/tables, or nullptr for an empty table
    unsigned latWidth;
    unsigned rusWidth;
};

inline constexpr std::array<Layout, 4> kShippedTables = {{
    {"ruslat.dbf", "tables/ruslat", 60, 120},
    {"ruslatx.dbf", nullptr, 45, 35},
    {"proverb.dbf", "tables/proverb", 150, 250},
    {"proverbx.dbf", nullptr, 150, 250},
}};

}  // namespace tools
