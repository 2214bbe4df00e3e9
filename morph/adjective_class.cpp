// Adjectives: I-II declension ("bonus, a, um", "asper, era, erum", "pulcher, chra, chrum"),
// pronominal ones with the genitive in -ius ("solus, a, um", "alter, era, erum"), III declension
// with three, two and one ending ("acer, acris, acre", "omnis, e", "felix, icis"), comparatives
// and superlatives given as entries ("melior, ius (compar. от bonus)"), with the degrees of
// comparison and the adverb made from the stem.
#include <map>
#include <set>

#include "entry_class.h"

namespace morph {
namespace {

const std::set<std::string, std::less<>> kPronominal = {
    "unus", "solus", "totus", "nullus", "ullus", "alter", "uter", "neuter", "alteruter"};
// III declension adjectives of one ending declined as consonant stems (abl. -e, gen. pl. -um).
const std::set<std::string, std::less<>> kConsonantStems = {
    "vetus",  "pauper",    "dives",   "compos", "impos",   "particeps", "princeps", "degener",
    "sospes", "superstes", "caelebs", "memor",  "immemor", "vigil",     "pervigil", "deses",
    "reses",  "ales",      "caeles",  "hospes", "supplex", "inops"};
// Adjectives in -ilis with the superlative in -illimus.
const std::set<std::string, std::less<>> kIllimus = {"facilis",    "difficilis", "similis",
                                                     "dissimilis", "gracilis",   "humilis"};

struct IrregularComparison {
    const char* comparative;  // masculine and feminine nominative
    const char* neuter;
    const char* superlativeStem;
    const char* adverb;  // nullptr: the regular degrees and adverb are given too
};
const std::map<std::string, IrregularComparison, std::less<>> kIrregularComparison = {
    {"bonus", {"melior", "melius", "optim", "bene"}},
    {"malus", {"pejor", "pejus", "pessim", "male"}},
    {"magnus", {"major", "majus", "maxim", "magnopere"}},
    {"parvus", {"minor", "minus", "minim", "parum"}},
    {"multus", {nullptr, nullptr, "plurim", "multum"}},
    {"dives", {"ditior", "ditius", "ditissim", nullptr}},  // beside divitior, divitissimus
};

void addComparative(EntryForms& forms, const std::string& masculine, const std::string& neuter) {
    forms.add(masculine, "nom.comp.mf");
    forms.add(neuter, "nom.comp.n");
    forms.add(masculine, "comp");
}

bool isVowel(char c) { return std::string_view("aeiouy").find(c) != std::string_view::npos; }

// The degrees and the adverb of an adjective with the oblique stem stem.
void addDegrees(EntryForms& forms, const std::string& nominative, const std::string& stem,
                bool firstSecond) {
    if (auto irregular = kIrregularComparison.find(nominative);
        irregular != kIrregularComparison.end()) {
        const IrregularComparison& c = irregular->second;
        if (c.comparative) addComparative(forms, c.comparative, c.neuter);
        forms.add(c.superlativeStem, "sup");
        if (c.adverb) {
            forms.add(c.adverb, "adverb");
            return;
        }
    }
    if (stem.empty() || (isVowel(stem.back()) && !endsWith(stem, "qu"))) return;
    addComparative(forms, stem + "ior", stem + "ius");
    if (endsWith(nominative, "er"))
        forms.add(nominative + "rim", "sup");
    else if (kIllimus.contains(nominative))
        forms.add(stem + "lim", "sup");
    else
        forms.add(stem + "issim", "sup");
    if (firstSecond)
        forms.add(stem + "e", "adverb");
    else if (endsWith(stem, "nt"))
        forms.add(stem + "er", "adverb");
    else
        forms.add(stem + "iter", "adverb");
}

// Adjectives with an invariable ending after the case ending (quantuscumque, quantacumque,
// quantumcumque; qualiscumque, qualecumque) and the plural plerique, pleraeque, pleraque.
std::optional<EntryForms> withSuffix(const Notation& notation) {
    const auto& parts = notation.parts;
    const std::string& nom = parts[0].text;
    EntryForms forms;
    for (const char* suffix : {"cumque", "cunque"}) {
        if (!endsWith(nom, suffix)) continue;
        const std::string base = nom.substr(0, nom.size() - std::string_view(suffix).size());
        forms.className = "adjective with -cumque";
        if (parts.size() == 3 && endsWith(base, "us"))
            forms.add(base.substr(0, base.size() - 2), std::string("a12+") + suffix);
        else if (parts.size() == 2 && endsWith(base, "is"))
            forms.add(base.substr(0, base.size() - 2), std::string("a3two+") + suffix);
        else
            return std::nullopt;
        return forms;
    }
    if (parts.size() == 3 && endsWith(nom, "ique") && endsWith(parts[1].text, "aeque")) {
        forms.className = "adjective plural only";
        forms.add(nom.substr(0, nom.size() - 4), "a12.pl+que");
        return forms;
    }
    return std::nullopt;
}

// Plural adjectives and numerals: bini, ae, a; complures, a; plures, plura.
std::optional<EntryForms> pluralOnly(const Notation& notation) {
    const auto& parts = notation.parts;
    const std::string& nom = parts[0].text;
    EntryForms forms;
    forms.className = "adjective plural only";
    if (parts.size() == 3 && endsWith(nom, "i") && parts[1].text == "ae" && parts[2].text == "a") {
        forms.add(nom.substr(0, nom.size() - 1), "a12.pl");
        return forms;
    }
    if (parts.size() == 2 && endsWith(nom, "es") &&
        (parts[1].text == "a" || endsWith(parts[1].text, "ra"))) {
        forms.add(nom.substr(0, nom.size() - 2),
                  startsWith(notation.remark, "compar.") ? "comp.pl" : "a3cons.pl");
        return forms;
    }
    return std::nullopt;
}

std::optional<EntryForms> firstSecond(const std::string& nom, const std::string& feminine,
                                      const std::string& neuter) {
    EntryForms forms;
    const bool pronominal = kPronominal.contains(nom);
    if (endsWith(nom, "us") && feminine == "a" && (neuter == "um")) {
        const std::string stem = nom.substr(0, nom.size() - 2);
        forms.className = pronominal ? "adjective 1-2 pronominal" : "adjective 1-2";
        forms.add(stem, pronominal ? "a12pron" : "a12");
        if (!pronominal) addDegrees(forms, nom, stem, true);
        return forms;
    }
    if (endsWith(nom, "os") && feminine == "a" && neuter == "um") {  // the old spelling salvos
        forms.className = "adjective 1-2";
        forms.add(nom, "nom.adj");
        forms.add(nom.substr(0, nom.size() - 2), "a12");
        return forms;
    }
    if ((endsWith(nom, "er") || endsWith(nom, "ur")) && endsWith(feminine, "a") &&
        endsWith(neuter, "um")) {
        const std::string stem = obliqueStem(nom, feminine, "a");
        forms.className = pronominal ? "adjective 1-2 pronominal" : "adjective 1-2 in -er";
        forms.add(nom, "nom.adj");
        forms.add(stem, pronominal ? "a12pron.er" : "a12er");
        if (!pronominal) addDegrees(forms, nom, stem, true);
        return forms;
    }
    return std::nullopt;
}

std::optional<EntryForms> third(const Notation& notation) {
    const auto& parts = notation.parts;
    const std::string& nom = parts[0].text;
    EntryForms forms;
    if (parts.size() == 3 && endsWith(parts[1].text, "is") && endsWith(parts[2].text, "e")) {
        // acer, acris, acre; celer, eris, ere
        const std::string stem = obliqueStem(nom, parts[1].text, "is");
        forms.className = "adjective 3, three endings";
        forms.add(nom, "nom.adj");
        forms.add(stem, "a3three");
        addDegrees(forms, nom, stem, false);
        return forms;
    }
    if (parts.size() != 2) return std::nullopt;
    const std::string& second = parts[1].text;
    if (second == "e" && endsWith(nom, "is")) {
        const std::string stem = nom.substr(0, nom.size() - 2);
        forms.className = "adjective 3, two endings";
        forms.add(stem, "a3two");
        addDegrees(forms, nom, stem, false);
        return forms;
    }
    if (endsWith(second, "is") && second.find(' ') == std::string::npos) {
        const std::string stem = obliqueStem(nom, second, "is");
        const bool consonant = kConsonantStems.contains(nom);
        forms.className =
            consonant ? "adjective 3, one ending, consonant stem" : "adjective 3, one ending";
        forms.add(nom, "nom.adj.mfn");
        forms.add(stem, consonant ? "a3cons" : "a3one");
        addDegrees(forms, nom, stem, false);
        return forms;
    }
    return std::nullopt;
}

// "melior, ius (compar. от bonus)", "citerior, citerius, oris", "optimus, a, um (superl. от
// bonus)".
std::optional<EntryForms> degreeEntry(const Notation& notation) {
    const auto& parts = notation.parts;
    const std::string& nom = parts[0].text;
    EntryForms forms;
    const bool comparative =
        startsWith(notation.remark, "compar.") || (parts.size() == 3 && parts[2].text == "oris");
    if (comparative && endsWith(nom, "or") && parts.size() >= 2) {
        forms.className = "adjective comparative";
        addComparative(forms, nom, nom.substr(0, nom.size() - 2) + "us");
        return forms;
    }
    if (startsWith(notation.remark, "superl.") && endsWith(nom, "us")) {
        forms.className = "adjective superlative";
        forms.add(nom.substr(0, nom.size() - 2), "sup");
        return forms;
    }
    return std::nullopt;
}

}  // namespace

std::optional<EntryForms> readAdjective(const Notation& notation) {
    const auto& parts = notation.parts;
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    const std::string& nom = parts[0].text;
    if (nom.find(' ') != std::string::npos) return std::nullopt;
    if (auto forms = pluralOnly(notation)) return forms;
    if (auto forms = withSuffix(notation)) return forms;
    if (auto forms = degreeEntry(notation)) return forms;
    if (parts.size() == 3) {
        if (auto forms = firstSecond(nom, parts[1].text, parts[2].text)) return forms;
    }
    return third(notation);
}

}  // namespace morph
