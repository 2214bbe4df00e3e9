// Matching keys of Latin words.
#include "normalize.h"

namespace morph {

char keyLetter(char c) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == 'j') return 'i';
    if (c == 'v') return 'u';
    return c;
}

std::string matchingKey(std::string_view latin) {
    std::string key(latin);
    for (char& c : key) c = keyLetter(c);
    return key;
}

bool isLatinWord(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace morph
