// Letter case and sort order of Windows-1251 text as the statement engine uses them.
// UPPER turns a-z and а-я into capitals and leaves every other byte alone (ё stays ё).
// Dictionary order compares the UPPER forms, with Ё and ё right after Е, and breaks ties by the raw
// bytes, so the order is total and the same on every run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

struct CaseTables {
    std::array<unsigned char, 256> upper;
    std::array<uint16_t, 256> sortKey;  // primary weight of a byte in dictionary order
};

const CaseTables& caseTables();

inline unsigned char upperByte(unsigned char byte) { return caseTables().upper[byte]; }

std::string upper(std::string_view text);

// Negative, zero or positive as a sorts before, equal to, or after b. Zero only for equal bytes.
int compareDictionary(std::string_view a, std::string_view b);

}  // namespace store
