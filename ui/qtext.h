// The window boundary of text: Windows-1251 bytes become QString here and nowhere else, through the
// codec of store/. Typed text that has a character without a Windows-1251 code is refused.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "store/cp1251.h"

namespace qtext {

inline QString toQString(std::string_view cp1251) {
    std::string utf8 = store::cp1251::toUtf8(cp1251);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Throws store::EncodingError naming the first character that has no code.
inline std::string fromQString(const QString& text) { return store::cp1251::fromUtf8(text.toStdString()); }

}  // namespace qtext
