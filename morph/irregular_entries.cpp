// Entries read as whole-form tables: pronouns, numerals and nouns registered as "whole:WORD"
// (irregular_tables.cpp), found by the full LAT value or by its first word when the value has
// more than one part.
#include "entry_class.h"

namespace morph {

std::optional<EntryForms> readIrregular(std::string_view lat, const Notation& notation) {
    const TableSet& tables = TableSet::shared();
    std::string name = "whole:" + std::string(lat);
    if (!tables.has(name)) {
        if (notation.parts.empty()) return std::nullopt;
        const std::string& head = notation.parts[0].text;
        const bool declinable = notation.parts.size() > 1 || head == "mille" ||
                                (head == "nihil" && notation.remark == "indecl.");
        name = "whole:" + head;
        if (!declinable || !tables.has(name)) return std::nullopt;
    }
    EntryForms forms;
    forms.className = "pronoun or irregular word";
    forms.add("", name);
    return forms;
}

}  // namespace morph
