// Windows-1251 text: the single-byte code page of every table, statement and saved file.
// Inside the program text is a std::string of Windows-1251 bytes; it becomes Unicode only at the
// window boundary, through these functions. Byte 0x98 has no character in the code page.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace store::cp1251 {

// The Unicode character of a byte, or nothing for the undefined byte 0x98.
std::optional<char32_t> toUnicode(unsigned char byte);

// The byte of a Unicode character, or nothing when the code page has no such character.
std::optional<unsigned char> fromUnicode(char32_t character);

// The UTF-8 form of every byte (one to three bytes long), indexed by byte: a table made once, the
// fast path of every conversion to UTF-8. The undefined byte shows as U+FFFD.
struct Utf8Char {
    char bytes[3];
    unsigned char size;
};
const std::array<Utf8Char, 256>& utf8Table();

// Windows-1251 bytes to UTF-8. The undefined byte shows as U+FFFD.
std::string toUtf8(std::string_view bytes);

// UTF-8 to Windows-1251 bytes. Throws EncodingError naming the first character that has no code,
// and EngineError for text that is not valid UTF-8.
std::string fromUtf8(std::string_view utf8);

// UTF-8 decoding and encoding of single characters, shared by the functions above.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(char32_t character);

// The message that refuses a character, naming its code point (the character itself has no code).
std::string unencodableMessage(char32_t character);

}  // namespace store::cp1251
