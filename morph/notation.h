// Reading the headword notation of a LAT value: "rex, regis m", "bonus, a, um",
// "amo, avi, atum, are", "hortor, atus sum, ari", "ad (c. acc.)". The value is split into its
// comma-separated parts; remarks in parentheses are taken apart from the forms they follow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morph {

struct NotationPart {
    std::string text;                       // the part without remarks: "avi", "ae m", "atus sum"
    std::vector<std::string> alternatives;  // forms given in parentheses after it: "(ii)" -> "ii"
};

struct Notation {
    std::vector<NotationPart> parts;
    std::string remark;  // a remark that is not an alternative form: "indecl.", "c. abl.",
                         // "compar. от bonus", "adv."
};

Notation splitNotation(std::string_view lat);

// The words of a text separated by blanks.
std::vector<std::string> words(std::string_view text);
bool endsWith(std::string_view text, std::string_view end);
bool startsWith(std::string_view text, std::string_view start);

}  // namespace morph
