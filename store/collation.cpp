// Tables behind UPPER and dictionary order.
#include "collation.h"

#include <cstring>

namespace store {
namespace {

constexpr unsigned char kCapitalIe = 0xC5;  // Е
constexpr unsigned char kCapitalIo = 0xA8;  // Ё
constexpr unsigned char kSmallIo = 0xB8;    // ё

CaseTables buildTables() {
    CaseTables t{};
    for (unsigned b = 0; b < 256; ++b) {
        unsigned u = b;
        if (b >= 'a' && b <= 'z') u = b - 32;
        if (b >= 0xE0) u = b - 32;  // а..я -> А..Я
        t.upper[b] = static_cast<unsigned char>(u);
        t.sortKey[b] = static_cast<uint16_t>(u * 2);
    }
    t.sortKey[kCapitalIo] = t.sortKey[kSmallIo] = static_cast<uint16_t>(kCapitalIe * 2 + 1);
    return t;
}

}  // namespace

const CaseTables& caseTables() {
    static const CaseTables tables = buildTables();
    return tables;
}

std::string upper(std::string_view text) {
    const auto& up = caseTables().upper;
    std::string out(text);
    for (char& c : out) c = static_cast<char>(up[static_cast<unsigned char>(c)]);
    return out;
}

int compareDictionary(std::string_view a, std::string_view b) {
    const auto& key = caseTables().sortKey;
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        auto ka = key[static_cast<unsigned char>(a[i])];
        auto kb = key[static_cast<unsigned char>(b[i])];
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int raw = std::memcmp(a.data(), b.data(), n);
    return raw < 0 ? -1 : raw > 0 ? 1 : 0;
}

}  // namespace store
