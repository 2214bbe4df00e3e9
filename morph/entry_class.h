// The inflection class of a dictionary entry and the stems its forms are made from: each stem is
// joined to every ending of one table. An entry whose notation is not read keeps its headword as
// its only form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ending_table.h"
#include "notation.h"

namespace morph {

struct StemUse {
    std::string stem;  // as written, in the headword's letters
    TableId table;
};

// A phrase as headword ("res publica, rei publicae f", "dies Solis, diei Solis m",
// "tertius decimus, a, um"): the stems above decline its head word; the words before and after it
// stay as they are, and an agreeing word declines with it, form for form.
struct Phrase {
    std::string before;             // "Jovis " in "Jovis dies"
    std::string after;              // " Solis" in "dies Solis"
    std::vector<StemUse> agreeing;  // "public-" in "res publica"
    bool agreeingFirst = false;     // the agreeing word stands before the head
    Gender gender = Gender::None;   // the head noun's gender, which the agreeing word takes
};

struct EntryForms {
    const char* className = "";  // "noun 3", "verb 3io", "adjective 1-2", ... (the class readers)
    bool read = true;  // false: the notation is not understood, the headword is the only form
    std::vector<StemUse> stems;
    std::optional<Phrase> phrase;  // a phrase is not analysed word by word: its words are entries

    void add(std::string stem, std::string_view table);
};

EntryForms readEntry(std::string_view lat);

// The class readers, tried in turn by readEntry; each returns nothing when the notation is not of
// its kind.
std::optional<EntryForms> readIrregular(std::string_view lat, const Notation& notation);
std::optional<EntryForms> readVerb(const Notation& notation);
std::optional<EntryForms> readNoun(const Notation& notation);
std::optional<EntryForms> readAdjective(const Notation& notation);
std::optional<EntryForms> readPhrase(const Notation& notation);

// The oblique stem of a nominative from the genitive written in the notation ("rex", "regis" ->
// "reg"; "actio", "onis" -> "action"; "arbiter", "tri" -> "arbitr"), the case ending taken off.
std::string obliqueStem(std::string_view nominative, std::string_view genitive,
                        std::string_view caseEnding);

}  // namespace morph
