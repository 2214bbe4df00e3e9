// The matching key of Latin text: lower case, i for j and u for v, so that every spelling of a form
// meets the same key. Used for matching only; forms are shown as written.
#pragma once

#include <string>
#include <string_view>

namespace morph {

char keyLetter(char c);
std::string matchingKey(std::string_view latin);
// True when the text is one Latin word: ASCII letters only.
bool isLatinWord(std::string_view text);

}  // namespace morph
