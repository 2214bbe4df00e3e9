// Converting engine messages to the program's code page.
#include "engine_error.h"

#include <cstdio>

#include "cp1251.h"

namespace store {
namespace {

// A character without a code is written as its code point, so the message itself never fails.
std::string toMessageBytes(std::string_view utf8) {
    std::string out;
    std::u32string chars;
    try {
        chars = cp1251::decodeUtf8(utf8);
    } catch (...) {
        return std::string(utf8);
    }
    for (char32_t c : chars) {
        if (auto byte = cp1251::fromUnicode(c)) {
            out += static_cast<char>(*byte);
        } else {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            out += code;
        }
    }
    return out;
}

}  // namespace

EngineError::EngineError(std::string_view utf8Message)
    : std::runtime_error(toMessageBytes(utf8Message)) {}

}  // namespace store
