// Nouns: "aqua, ae f", "servus, i m", "rex, regis m", "mare, is n", "fructus, us m", "res, rei f",
// Greek nouns ("aloe, es f", "Aeneas, ae m"), plurals only ("castra, orum n pl"). The second
// part holds the genitive, the gender and "pl".
#include <set>

#include "entry_class.h"

namespace morph {
namespace {

struct GenitivePart {
    std::string genitive;
    std::string gender;  // "m", "f", "n", "m f"
    bool plural = false;
};

std::optional<GenitivePart> readGenitivePart(const std::string& text) {
    const std::vector<std::string> tokens = words(text);
    if (tokens.size() < 2) return std::nullopt;
    GenitivePart part;
    part.genitive = tokens[0];
    for (size_t i = 1; i < tokens.size(); ++i) {
        // Marks typed in capitals by a user ("M", "PL") read as the dictionary writes them.
        std::string t = tokens[i];
        for (char& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (t == "pl")
            part.plural = true;
        else if (t == "m" || t == "f" || t == "n")
            part.gender += part.gender.empty() ? t : " " + t;
        else
            return std::nullopt;
    }
    if (part.gender.empty()) return std::nullopt;
    return part;
}

// III declension nouns in -is with the accusative in -im and the ablative in -i.
const std::set<std::string, std::less<>> kPureIStems = {
    "turris", "puppis",  "sitis", "securis", "febris", "Tiberis", "Neapolis",
    "tussis", "sinapis", "ravis", "amussis", "buris",  "vis"};
// Parisyllabic nouns with the genitive plural in -um.
const std::set<std::string, std::less<>> kConsonantPlural = {
    "canis", "juvenis", "vates", "panis", "senex", "sedes", "mensis", "volucris"};
// IV declension nouns with the dative and ablative plural in -ubus.
const std::set<std::string, std::less<>> kUbus = {"arcus",  "lacus",   "tribus", "artus", "partus",
                                                  "specus", "quercus", "portus", "veru"};

bool isVowel(char c) { return std::string_view("aeiouy").find(c) != std::string_view::npos; }

// A noun of the III declension with stems in -i- (mixed type): parisyllables in -is and -es,
// nouns in -ns and -rs, and monosyllables whose stem ends in two consonants (urbs, nox, mons).
bool isMixedIStem(const std::string& nominative, const std::string& stem, bool parisyllabic) {
    if (kConsonantPlural.contains(nominative)) return false;
    if (parisyllabic && (endsWith(nominative, "is") || endsWith(nominative, "es"))) return true;
    if (endsWith(nominative, "ns") || endsWith(nominative, "rs")) return true;
    int vowels = 0;
    for (size_t i = 0; i < nominative.size(); ++i)
        if (isVowel(nominative[i]) && !(i > 0 && isVowel(nominative[i - 1]))) ++vowels;
    return vowels == 1 && stem.size() >= 2 && !isVowel(stem.back()) &&
           !isVowel(stem[stem.size() - 2]);
}

std::optional<EntryForms> thirdDeclension(const std::string& nom, const GenitivePart& g) {
    EntryForms forms;
    const bool neuter = g.gender == "n";
    const std::string tail = g.genitive.substr(0, g.genitive.size() - 2);
    const bool parisyllabic = tail.empty();
    std::string stem;
    if (parisyllabic) {
        for (const char* ending : {"is", "es", "e", "al", "ar"}) {
            if (endsWith(nom, ending)) {
                const std::string_view e = ending;
                stem = nom.substr(0, nom.size() - (e == "al" || e == "ar" ? 0 : e.size()));
                break;
            }
        }
        // "consul, is": a nominative ending in a consonant is the stem itself.
        if (stem.empty() && !nom.empty() &&
            std::string_view("aeiouy").find(nom.back()) == std::string_view::npos &&
            nom.back() != 's' && nom.back() != 'x')
            stem = nom;
        if (stem.empty()) stem = nom.substr(0, nom.size() - 1);
    } else {
        stem = obliqueStem(nom, g.genitive, "is");
    }
    std::string table;
    if (neuter) {
        const bool iStem = endsWith(nom, "e") || (endsWith(nom, "al") && endsWith(stem, "al")) ||
                           (endsWith(nom, "ar") && endsWith(stem, "ar"));
        table = iStem ? "n3ni" : "n3n";
        forms.className = iStem ? "noun 3 i-stem neuter" : "noun 3 neuter";
    } else if (kPureIStems.contains(nom)) {
        table = "n3pure";
        forms.className = "noun 3 pure i-stem";
    } else if (isMixedIStem(nom, stem, parisyllabic)) {
        table = "n3mixed";
        forms.className = "noun 3 mixed";
    } else {
        table = "n3";
        forms.className = "noun 3";
    }
    forms.add(nom, neuter ? "nom.n" : "nom");
    forms.add(stem, table);
    return forms;
}

std::optional<EntryForms> singular(const std::string& nom, const GenitivePart& g) {
    const std::string& gen = g.genitive;
    EntryForms forms;
    auto take = [&](size_t cut, const char* table, const char* className) {
        forms.add(nom.substr(0, nom.size() - cut), table);
        forms.className = className;
        return std::optional<EntryForms>(forms);
    };
    if (endsWith(gen, "ae")) {
        if (endsWith(nom, "a")) return take(1, "n1", "noun 1");
        if (endsWith(nom, "as") || endsWith(nom, "es")) return take(2, "n1greekm", "noun 1 Greek");
        return std::nullopt;
    }
    if (gen == "es" && endsWith(nom, "e")) return take(1, "n1greek", "noun 1 Greek");
    if (endsWith(gen, "ei") && endsWith(nom, "es")) return take(2, "n5", "noun 5");
    if (gen == "ei" && endsWith(nom, "eus")) return take(3, "n3greekeus", "noun 3 Greek");
    if (gen == "us" && endsWith(nom, "o")) return take(1, "n3greeko", "noun 3 Greek");
    if (gen == "yos" && endsWith(nom, "ys")) return take(2, "n3greekys", "noun 3 Greek");
    if (gen == "us" || gen == "u") {
        if (endsWith(nom, "us")) return take(2, kUbus.contains(nom) ? "n4ubus" : "n4", "noun 4");
        if (endsWith(nom, "u")) return take(1, "n4n", "noun 4 neuter");
        return std::nullopt;
    }
    if (endsWith(gen, "i") && !endsWith(gen, "ei")) {
        if (endsWith(nom, "ius") && gen == "ii") return take(2, "n2ius", "noun 2");
        if (endsWith(nom, "us") && g.gender == "n")
            return take(2, "n2us.n", "noun 2 neuter");  // vulgus
        if (endsWith(nom, "us")) return take(2, "n2us", "noun 2");
        if (endsWith(nom, "ium") && gen == "ii") return take(2, "n2ium", "noun 2 neuter");
        if (endsWith(nom, "um")) return take(2, "n2um", "noun 2 neuter");
        if (endsWith(nom, "om") && g.gender == "n") {  // the old spelling aevom, servom
            forms.add(nom, "nom.n");
            return take(2, "n2um", "noun 2 neuter");
        }
        if (endsWith(nom, "os")) return take(2, "n2os", "noun 2 Greek");
        if (endsWith(nom, "on")) return take(2, "n2on", "noun 2 Greek");
        if (endsWith(nom, "er") || endsWith(nom, "ir")) {
            forms.className = "noun 2 in -er";
            forms.add(nom, "nom");
            forms.add(obliqueStem(nom, gen, "i"), "n2er");
            return forms;
        }
        return std::nullopt;
    }
    if (endsWith(gen, "is") && !endsWith(nom, "eus")) return thirdDeclension(nom, g);
    return std::nullopt;
}

std::optional<EntryForms> pluralOnly(const std::string& nom, const GenitivePart& g) {
    const std::string& gen = g.genitive;
    EntryForms forms;
    auto take = [&](size_t cut, const std::string& table) {
        forms.add(nom.substr(0, nom.size() - cut), table + ".pl");
        forms.className = "noun plural only";
        return std::optional<EntryForms>(forms);
    };
    const bool neuter = g.gender == "n";
    if (gen == "arum" && endsWith(nom, "ae")) return take(2, "n1");
    if (gen == "orum" && endsWith(nom, "i")) return take(1, "n2us");
    if (gen == "orum" && endsWith(nom, "a")) return take(1, "n2um");
    if (gen == "uum" && endsWith(nom, "us")) return take(2, "n4");
    if (gen == "erum" && endsWith(nom, "es")) return take(2, "n5");
    if (gen == "ium" || gen == "um" || gen == "ibus") {
        if (neuter && endsWith(nom, "ia")) return take(2, "n3ni");
        if (neuter && endsWith(nom, "a")) return take(1, "n3n");
        if (endsWith(nom, "es")) return take(2, gen == "um" ? "n3" : "n3mixed");
    }
    return std::nullopt;
}

// Place names of the I and II declensions have a locative: feminine and neuter names (Roma,
// Corinthus, Tarentum) and plurals (Athenae, Delphi); masculine singulars are names of people.
void addLocative(EntryForms& forms, const std::string& nom, const GenitivePart& g) {
    if (nom.empty() || nom[0] < 'A' || nom[0] > 'Z' || forms.stems.empty()) return;
    const std::string& stem = forms.stems.back().stem;
    const std::string_view className = forms.className;
    if (g.plural && (endsWith(nom, "ae") || endsWith(nom, "i") || endsWith(nom, "a")) &&
        (g.genitive == "arum" || g.genitive == "orum"))
        forms.add(stem, "loc.pl");
    else if (!g.plural && className == "noun 1" && g.gender == "f")
        forms.add(stem, "loc1");
    else if (!g.plural && startsWith(className, "noun 2") && g.gender != "m")
        forms.add(stem, "loc2");
}

}  // namespace

std::optional<EntryForms> readNoun(const Notation& notation) {
    if (notation.parts.size() != 2) return std::nullopt;
    const std::string& nom = notation.parts[0].text;
    if (nom.find(' ') != std::string::npos) return std::nullopt;
    const auto g = readGenitivePart(notation.parts[1].text);
    if (!g) return std::nullopt;
    auto forms = g->plural ? pluralOnly(nom, *g) : singular(nom, *g);
    if (forms) addLocative(*forms, nom, *g);
    return forms;
}

}  // namespace morph
