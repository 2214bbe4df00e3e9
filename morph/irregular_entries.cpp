// Entries read as whole-form tables: pronouns, numerals and nouns registered as "whole:WORD"
// (irregular_tables.cpp), found by the full LAT value or by its first word when the value has
// more than one part.
#include "entry_class.h"

namespace morph {

std::optional<EntryForms> readIrregular(std::string_view lat, const Notation& notation) {
    const TableSet& tables = TableSet::shared();
    if (notation.parts.empty()) return std::nullopt;
    // A single word is the pronoun only when it declines (mille, nihil); "qui", "quod", "hoc"
    // alone are adverbs and conjunctions.
    const std::string& head = notation.parts[0].text;
    const bool declinable = notation.parts.size() > 1 || head == "mille" ||
                            (head == "nihil" && notation.remark == "indecl.");
    if (!declinable) return std::nullopt;
    // By the first word; by the whole value where one word heads several tables ("quis, quid",
    // "quis, qua, quid").
    std::string name = "whole:" + head;
    if (!tables.has(name)) return std::nullopt;
    if (std::string full = "whole:" + std::string(lat); tables.has(full)) name = std::move(full);
    EntryForms forms;
    forms.className = "pronoun or irregular word";
    forms.add("", name);
    return forms;
}

}  // namespace morph
