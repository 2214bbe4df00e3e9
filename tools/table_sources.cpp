// Checks and conversion of table sources.
#include "table_sources.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "store/cp1251.h"
#include "store/engine_error.h"

namespace tools {
namespace {

constexpr unsigned char kSmallIo = 0xB8;
constexpr unsigned char kCapitalIo = 0xA8;

std::string checkedValue(const std::string& text, unsigned width, const char* field,
                         const std::string& where) {
    if (text.empty()) throw SourceError(where + ": empty " + field);
    if (text.front() == ' ' || text.back() == ' ')
        throw SourceError(where + ": " + field + " begins or ends with a blank");
    std::string bytes;
    try {
        bytes = store::cp1251::fromUtf8(text);
    } catch (const store::EngineError& e) {
        throw SourceError(where + ": " + store::cp1251::toUtf8(e.what()));
    }
    if (bytes.find(static_cast<char>(kSmallIo)) != std::string::npos ||
        bytes.find(static_cast<char>(kCapitalIo)) != std::string::npos)
        throw SourceError(where + ": " + field + " holds the letter \"ё\"; write \"е\"");
    if (bytes.size() > width)
        throw SourceError(where + ": " + field + " is " + std::to_string(bytes.size()) +
                          " characters, wider than its field (" + std::to_string(width) + ")");
    return bytes;
}

}  // namespace

std::vector<Entry> readTableSources(const std::filesystem::path& folder, Widths widths) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.is_regular_file() && item.path().extension() == ".txt")
            files.push_back(item.path());
    std::sort(files.begin(), files.end());

    std::vector<Entry> entries;
    std::set<std::string> seen;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw SourceError(file.string() + ": cannot be read");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            std::string where = file.filename().string() + ":" + std::to_string(number);
            if (std::count(line.begin(), line.end(), '\t') != 1)
                throw SourceError(where + ": expected LAT<TAB>RUS with exactly one tab");
            size_t tab = line.find('\t');
            Entry e{checkedValue(line.substr(0, tab), widths.lat, "LAT", where),
                    checkedValue(line.substr(tab + 1), widths.rus, "RUS", where)};
            if (!seen.insert(line).second) throw SourceError(where + ": repeats an earlier line");
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

}  // namespace tools
