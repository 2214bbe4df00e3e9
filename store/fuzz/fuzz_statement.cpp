// Statement text over a small fixture: lexer, parser and executor on any bytes, the result (or the
// error) compared with the reference run over whole table images.
#include <cstddef>
#include <cstdint>

#include "reference.h"
#include "store/dbf_writer.h"

using namespace store;

namespace {

// Values that tell the engine's shortcuts apart: both cases in both alphabets, ё and Ё, NUL and
// 0x1A bytes, equal values in both tables, values longer than the sort's inline keys, blanks.
const std::vector<std::vector<std::string>> kRows = {
    {"aqua, ae f", "\xE2\xEE\xE4\xE0, \xE2\xEB\xE0\xE3\xE0"},
    {"Aqua", "\xE2\xEE\xE4\xE0 (\xE8\xEC\xFF)"},
    {"AQUA", "\xC2\xCE\xC4\xC0"},
    {"aquaeductus, us m", "\xE2\xEE\xE4\xEE\xEF\xF0\xEE\xE2\xEE\xE4"},
    {"amo, amavi, amatum, amare", "\xEB\xFE\xE1\xE8\xF2\xFC"},
    {"amo, amavi, amatum, amare", "\xEB\xFE\xE1\xE8\xF2\xFC, \xF6\xE5\xED\xE8\xF2\xFC"},
    {"amo, amavi, amatum, amarE", "\xEB\xFE\xE1\xE8\xF2\xFC"},
    {"\xB8\xE6", "\xA8\xC6"},
    {"\xA8\xE6", "\xE5\xE6"},
    {std::string("a\0b", 3), "\x1A"},
    {"x\x1Ay", std::string("z\0", 2)},
    {"", "\xEF\xF3\xF1\xF2\xEE"},
    {"terra, ae f", ""},
    {"a b", "a  b"},
};

const std::filesystem::path& folder() {
    static const std::filesystem::path f = [] {
        auto dir = fuzz::scratchFolder();
        std::vector<std::vector<std::string>> extra = {
            kRows[0], kRows[4], {"aqu", "\xEF\xF0\xEE\xE1\xE0"}, {"terra", "t"}};
        dbf::createTable(dir / "ruslat.dbf", {{"LAT", 60}, {"RUS", 120}}, kRows);
        dbf::createTable(dir / "ruslatx.dbf", {{"LAT", 45}, {"RUS", 35}}, extra);
        dbf::createTable(dir / "proverb.dbf", {{"RUS", 50}, {"LAT", 30}, {"N", 3}},
                         {{"b", "B"}, {"a", "A"}});
        dbf::createTable(dir / "proverbx.dbf", {{"LAT", 5}, {"RUS", 5}}, {});
        return dir;
    }();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::requireSame(fuzz::runQuery(folder(), text), fuzz::runReference(folder(), text), text);
    return 0;
}
