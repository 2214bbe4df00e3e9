// Our own table of the Windows-1251 code page and the UTF-8 conversions around it.
#include "cp1251.h"

#include <array>
#include <cstdio>
#include <unordered_map>

#include "engine_error.h"

namespace store::cp1251 {
namespace {

constexpr char32_t kNone = 0;

// Characters of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F and 0x00..0x7F are ASCII.
constexpr std::array<char32_t, 64> kHighTable = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    kNone,  0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

const std::unordered_map<char32_t, unsigned char>& reverseTable() {
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (unsigned i = 0; i < kHighTable.size(); ++i)
            if (kHighTable[i] != kNone)
                map.emplace(kHighTable[i], static_cast<unsigned char>(0x80 + i));
        return map;
    }();
    return table;
}

}  // namespace

std::optional<char32_t> toUnicode(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return char32_t{0x0410} + (byte - 0xC0);
    char32_t c = kHighTable[byte - 0x80];
    if (c == kNone) return std::nullopt;
    return c;
}

std::optional<unsigned char> fromUnicode(char32_t character) {
    if (character < 0x80) return static_cast<unsigned char>(character);
    if (character >= 0x0410 && character <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (character - 0x0410));
    const auto& table = reverseTable();
    auto it = table.find(character);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::u32string decodeUtf8(std::string_view utf8) {
    // Strict: a character in its shortest form only, no surrogate halves, nothing past U+10FFFF,
    // no sequence cut short.
    constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    auto broken = [] { throw EngineError("Текст не в кодировке UTF-8."); };
    std::u32string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        if (extra < 0 || utf8.size() - i <= static_cast<size_t>(extra)) broken();
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) broken();
            c = (c << 6) | (next & 0x3F);
        }
        if (c < kShortest[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) broken();
        out += c;
        i += 1 + extra;
    }
    return out;
}

const std::array<Utf8Char, 256>& utf8Table() {
    static const auto table = [] {
        std::array<Utf8Char, 256> utf8{};
        for (unsigned b = 0; b < utf8.size(); ++b) {
            std::string code =
                encodeUtf8(toUnicode(static_cast<unsigned char>(b)).value_or(0xFFFD));
            code.copy(utf8[b].bytes, code.size());
            utf8[b].size = static_cast<unsigned char>(code.size());
        }
        return utf8;
    }();
    return table;
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    const auto& table = utf8Table();
    for (char b : bytes) {
        const Utf8Char& c = table[static_cast<unsigned char>(b)];
        out.append(c.bytes, c.size);
    }
    return out;
}

std::string unencodableMessage(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return std::string("Символ ") + code + " нельзя записать в кодировке Windows-1251.";
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : decodeUtf8(utf8)) {
        auto byte = fromUnicode(c);
        if (!byte) throw EncodingError(unencodableMessage(c), c);
        out += static_cast<char>(*byte);
    }
    return out;
}

}  // namespace store::cp1251
