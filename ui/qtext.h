// The window boundary of text: Windows-1251 bytes become QString here and nowhere else, through the
// codec of store/. Typed text that has a character without a Windows-1251 code is refused.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "store/cp1251.h"

namespace qtext {

inline QString toQString(std::string_view cp1251) {
    std::string utf8 = store::cp1251::toUtf8(cp1251);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Throws store::EncodingError naming the first character that has no code.
inline std::string fromQString(const QString& text) {
    return store::cp1251::fromUtf8(text.toStdString());
}

// The message refusing the first character of text that has no code; none when every one has.
inline std::optional<QString> refusal(const QString& text) {
    for (char32_t c : text.toStdU32String())
        if (!store::cp1251::fromUnicode(c))
            return QString::fromStdString(store::cp1251::unencodableMessage(c));
    return std::nullopt;
}

// The code of one character, none when it has no code.
inline std::optional<unsigned char> codeOf(char32_t character) {
    return store::cp1251::fromUnicode(character);
}

// A key phrase as typed, one byte a character: a character without a code stands as 0x98 (no
// character of the code page), which the search refuses at its place, so that the refusal can name
// the character as it was typed (characters[at]).
struct TypedPhrase {
    std::u32string characters;
    std::string bytes;
};

inline TypedPhrase markingUnencodable(const QString& text) {
    TypedPhrase phrase{text.toStdU32String(), {}};
    for (char32_t c : phrase.characters) {
        auto byte = store::cp1251::fromUnicode(c);
        phrase.bytes += static_cast<char>(byte && *byte != 0x98 ? *byte : 0x98);
    }
    return phrase;
}

}  // namespace qtext
