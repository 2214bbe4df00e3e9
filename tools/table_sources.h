// Reading the UTF-8 text sources of the shipped tables: every *.txt file of a folder, in sorted
// file order, one entry a line ("LAT<TAB>RUS"), "#" starting a comment line.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tools {

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Entry {
    std::string lat;  // Windows-1251 bytes
    std::string rus;
};

struct Widths {
    unsigned lat;
    unsigned rus;
};

// The entries of all files of the folder. Throws SourceError naming file and line for a line
// without exactly one tab, an empty or blank-padded value, a character with no Windows-1251 code,
// the letter ё, a value wider than its field, or a line that repeats an earlier one.
std::vector<Entry> readTableSources(const std::filesystem::path& folder, Widths widths);

}  // namespace tools
