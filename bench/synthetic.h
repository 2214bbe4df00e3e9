// Deterministic synthetic dictionary tables for the benchmarks: Latin-like LAT values with
// comma-separated items ("aqua, ae f" shapes) and Russian RUS values in Windows-1251. The same seed
// gives the same bytes on every machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Entry {
    std::string lat;  // Windows-1251
    std::string rus;  // Windows-1251
};

struct TableShape {
    unsigned latWidth;
    unsigned rusWidth;
};

// The shipped layouts: the main table as ruslat.dbf, the additional table as ruslatx.dbf.
constexpr TableShape kMainShape{60, 120};
constexpr TableShape kExtraShape{45, 35};

// The words the searches look for. Natural values never contain them (no "q" in the Latin
// syllables, no "в" in the Russian ones); they are planted at known rates instead:
//  - LAT: 1 row in 2000 has a headword starting with "aqua", 1 in 2000 an item ", aqua..." after a
//    comma, 1 in 2000 "aqua" inside a word;
//  - RUS: 1 row in 2000 starts with "вода", 1 in 2000 has an item ", вода..." after a comma.
// So the key-phrase searches match about 0.1 % of the rows and the inner-word search about 0.15 %.
extern const char* const kLatinWord;  // "aqua"
std::string russianWord();            // "вода" in Windows-1251

// Entries of the main table (rows) and of the additional one (extraRows, a fifth of them copies of
// main entries so that UNION has duplicates to drop), each fitting its table's widths.
struct Tables {
    std::vector<Entry> main;
    std::vector<Entry> extra;
};
Tables generate(size_t rows, size_t extraRows, uint64_t seed = 20240601);

// Writes a DBF table with fields LAT and RUS of the shape's widths.
void writeDbf(const std::filesystem::path& path, const std::vector<Entry>& entries,
              TableShape shape);

}  // namespace bench
