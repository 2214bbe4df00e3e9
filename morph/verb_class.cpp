// Verbs from their principal parts: the four conjugations and the 3rd in -io ("amo, avi, atum,
// are", "capio, cepi, captum, ere", "audio, ivi, itum, ire"), deponents ("hortor, atus sum, ari"),
// semi-deponents ("audeo, ausus sum, ere"), impersonals ("pluit, pluit, ere"), verbs with the
// perfect only ("odi, odisse") and the compounds of sum, possum, fero, eo, volo, nolo, malo, fio.
// A part written as an ending ("avi", "itum", "atus sum") follows the root of the present.
#include <set>

#include "entry_class.h"

namespace morph {
namespace {

const std::set<std::string, std::less<>> kAbbreviatedPerfects = {"avi", "ivi", "ii", "evi", "ui"};
const std::set<std::string, std::less<>> kAbbreviatedSupines = {"atum",   "itum", "etum",
                                                                "iturus", "atus", "itus"};

struct Conjugation {
    const char* table;  // "v1" ...
    const char* className;
    size_t presentCut;  // letters taken off the 1st person to leave the root
};

// The conjugation of a verb from its 1st person present and its infinitive (full or an ending).
std::optional<Conjugation> conjugationOf(const std::string& present, const std::string& infinitive,
                                         bool deponent) {
    const std::string& p = present;
    const std::string& inf = infinitive;
    if (!deponent) {
        if (endsWith(inf, "are") && endsWith(p, "o")) return Conjugation{"v1", "verb 1", 1};
        if (endsWith(inf, "ire") && endsWith(p, "io")) return Conjugation{"v4", "verb 4", 2};
        if (endsWith(inf, "ere")) {
            if (endsWith(p, "eo")) return Conjugation{"v2", "verb 2", 2};
            if (endsWith(p, "io")) return Conjugation{"v3io", "verb 3io", 2};
            if (endsWith(p, "o")) return Conjugation{"v3", "verb 3", 1};
        }
        return std::nullopt;
    }
    if (endsWith(inf, "ari") && endsWith(p, "or")) return Conjugation{"v1.dep", "deponent 1", 2};
    if (endsWith(inf, "iri") && endsWith(p, "ior")) return Conjugation{"v4.dep", "deponent 4", 3};
    if (endsWith(inf, "eri") && endsWith(p, "eor")) return Conjugation{"v2.dep", "deponent 2", 3};
    if (endsWith(inf, "i") && endsWith(p, "ior")) return Conjugation{"v3io.dep", "deponent 3io", 3};
    if (endsWith(inf, "i") && endsWith(p, "or")) return Conjugation{"v3.dep", "deponent 3", 2};
    return std::nullopt;
}

// The conjugation of an impersonal verb from its 3rd person: "tonat, are", "decet, ere",
// "pluit, ere", "evenit, ire".
std::optional<Conjugation> impersonalConjugation(const std::string& present,
                                                 const std::string& inf) {
    if (endsWith(present, "at") && endsWith(inf, "are"))
        return Conjugation{"v1.impers", "impersonal 1", 2};
    if (endsWith(present, "et") && endsWith(inf, "ere"))
        return Conjugation{"v2.impers", "impersonal 2", 2};
    if (endsWith(present, "it") && endsWith(inf, "ere"))
        return Conjugation{"v3.impers", "impersonal 3", 2};
    if (endsWith(present, "it") && endsWith(inf, "ire"))
        return Conjugation{"v4.impers", "impersonal 4", 2};
    return std::nullopt;
}

// A principal part in full: an abbreviated one follows the root ("am" + "avi").
std::string expand(const std::string& part, const std::string& root, bool perfect) {
    const std::string first = words(part).empty() ? part : words(part)[0];
    const auto& set = perfect ? kAbbreviatedPerfects : kAbbreviatedSupines;
    if (set.contains(first) && !(root.size() > 0 && startsWith(first, root))) return root + first;
    return first;
}

// The perfect system from the 1st person perfect. A perfect in -avi, -evi, -ovi, -ivi has the short
// forms (amasti, delesti, norunt, audii, audisti) when its v is the perfect's own, not the root's
// (caveo, cavi; faveo, favi; moveo, movi keep it).
void addPerfect(EntryForms& forms, const std::string& perfect, bool impersonal,
                const std::string& root) {
    if (perfect.empty() || perfect == "-") return;
    std::string stem;
    if (impersonal && endsWith(perfect, "it"))
        stem = perfect.substr(0, perfect.size() - 2);
    else if (endsWith(perfect, "i"))
        stem = perfect.substr(0, perfect.size() - 1);
    else
        return;
    if (impersonal) {
        forms.add(stem, "perf.impers");
        return;
    }
    if (endsWith(stem, "i")) {  // adii, desii, audii
        forms.add(stem, "perf.ii");
        return;
    }
    forms.add(stem, "perf");
    const bool ownV = !(endsWith(root, "v") || endsWith(root, "u")) ||
                      (stem.size() == root.size() + 2 && startsWith(stem, root));  // curv-av-i
    if (stem.size() >= 3 && stem.back() == 'v' && ownV) {
        const char before = stem[stem.size() - 2];
        const std::string shorter = stem.substr(0, stem.size() - 1);
        if (before == 'i')
            forms.add(shorter, "perf.ii");
        else if (before == 'a' || before == 'e' || before == 'o')
            forms.add(shorter, "perf.sync");
    }
}

// The third part: a supine ("amatum"), a future participle ("futurus") or, for deponents, the
// perfect participle with sum ("hortatus sum").
void addSupine(EntryForms& forms, const std::string& part, const char* table) {
    if (part.empty() || part == "-") return;
    if (endsWith(part, "urus"))
        forms.add(part.substr(0, part.size() - 4), "futpart");
    else if (endsWith(part, "um") || endsWith(part, "us"))
        forms.add(part.substr(0, part.size() - 2), table);
}

struct IrregularPresent {
    const char* ending;      // of the 1st person present
    const char* infinitive;  // of the infinitive
    const char* table;
    const char* className;
};
const IrregularPresent kIrregularPresents[] = {
    {"possum", "posse", "possum", "irregular possum"},
    {"sum", "desse", "sum.d", "irregular sum (prod-)"},
    {"sum", "esse", "sum", "irregular sum"},
    {"fero", "ferre", "fero", "irregular fero"},
    {"eo", "ire", "eo", "irregular eo"},
    {"volo", "velle", "volo", "irregular volo"},
    {"nolo", "nolle", "nolo", "irregular nolo"},
    {"malo", "malle", "malo", "irregular malo"},
    {"fio", "fieri", "fio", "irregular fio"},
};

// Compounds of the irregular verbs: the prefix is the stem of the whole-form table.
std::optional<EntryForms> irregularVerb(const std::vector<NotationPart>& parts) {
    const std::string& present = parts[0].text;
    const std::string& infinitive = parts.back().text;
    for (const IrregularPresent& v : kIrregularPresents) {
        if (!endsWith(present, v.ending)) continue;
        const std::string prefix =
            present.substr(0, present.size() - std::string_view(v.ending).size());
        if (infinitive != prefix + v.infinitive) continue;
        EntryForms forms;
        forms.className = v.className;
        const bool queo = std::string_view(v.table) == "eo" && endsWith(prefix, "qu");
        forms.add(prefix, queo ? "eo.noimp" : v.table);
        const bool deponentPerfect = parts.size() == 3 && endsWith(parts[1].text, " sum");
        if (parts.size() >= 3 && !deponentPerfect) {
            addPerfect(forms, expand(parts[1].text, prefix, true), false, prefix);
            for (const std::string& alternative : parts[1].alternatives)
                addPerfect(forms, expand(alternative, prefix, true), false, prefix);
        }
        if (deponentPerfect) addSupine(forms, words(parts[1].text)[0], "perfpart");
        // eo itself is intransitive: its supine stem gives the supines and iturus, no passive
        // participle (its compounds adeo, ineo, transeo have one).
        const bool eoItself = prefix.empty() && std::string_view(v.table) == "eo";
        if (parts.size() == 4)
            addSupine(forms, expand(parts[2].text, prefix, false),
                      eoItself ? "supine.intrans" : "supine");
        return forms;
    }
    return std::nullopt;
}

bool isInfinitive(const std::string& text) {
    return endsWith(text, "re") || endsWith(text, "ri") || endsWith(text, "i") ||
           endsWith(text, "sse") || endsWith(text, "lle");
}

}  // namespace

std::optional<EntryForms> readVerb(const Notation& notation) {
    const auto& parts = notation.parts;
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    const std::string& present = parts[0].text;
    const std::string& infinitive = parts.back().text;
    if (present.find(' ') != std::string::npos || !isInfinitive(infinitive)) return std::nullopt;
    if (auto forms = irregularVerb(parts)) return forms;
    EntryForms forms;
    // Verbs with the perfect only: odi, odisse; memini, meminisse; coepi, coepisse.
    if (parts.size() == 2) {
        if (endsWith(present, "i") && endsWith(infinitive, "isse")) {
            forms.className = "verb with perfect only";
            addPerfect(forms, present, false, "");
            return forms;
        }
        return std::nullopt;
    }
    const std::string& second = parts[1].text;
    const bool withSum = endsWith(second, " sum");
    const bool deponent = endsWith(present, "or") && (withSum || second == "-");
    if (deponent) {
        auto c = conjugationOf(present, infinitive, true);
        if (!c || parts.size() != 3) return std::nullopt;
        const std::string root = present.substr(0, present.size() - c->presentCut);
        forms.className = c->className;
        forms.add(root, c->table);
        if (withSum) addSupine(forms, expand(second, root, false), "supine.dep");
        return forms;
    }
    if (endsWith(present, "t") && !endsWith(present, "nt")) {
        auto c = impersonalConjugation(present, infinitive);
        if (!c || parts.size() != 3) return std::nullopt;
        const std::string root = present.substr(0, present.size() - c->presentCut);
        forms.className = c->className;
        forms.add(root, c->table);
        addPerfect(forms, expand(second, root, true), true, root);
        return forms;
    }
    auto c = conjugationOf(present, infinitive, false);
    if (!c) return std::nullopt;
    const std::string root = present.substr(0, present.size() - c->presentCut);
    if (withSum && parts.size() == 3) {
        // Semi-deponents: audeo, ausus sum, ere.
        forms.className =
            c->className == std::string_view("verb 2") ? "semi-deponent 2" : "semi-deponent 3";
        forms.add(root, std::string(c->table) + ".act");
        addSupine(forms, expand(second, root, false), "supine.dep");
        return forms;
    }
    if (parts.size() != 4) return std::nullopt;
    forms.className = c->className;
    const bool withoutSupine = parts[2].text == "-" && parts[2].alternatives.empty();
    forms.add(root, withoutSupine ? std::string(c->table) + ".intrans" : std::string(c->table));
    // dic, duc, fac: the short imperatives of dico, duco, facio and the compounds of the first two.
    if (endsWith(root, "dic") || endsWith(root, "duc") || root == "fac")
        forms.add(root, "imp.short");
    addPerfect(forms, expand(second, root, true), false, root);
    for (const std::string& alternative : parts[1].alternatives)
        addPerfect(forms, expand(alternative, root, true), false, root);
    addSupine(forms, expand(parts[2].text, root, false), "supine");
    for (const std::string& alternative : parts[2].alternatives)
        addSupine(forms, expand(alternative, root, false), "supine");
    // edo "eat" and its compounds, written "edo, edi, esum, ere (esse)": the short forms of sum's
    // shape.
    if (notation.remark == "esse" && endsWith(present, "edo"))
        forms.add(present.substr(0, present.size() - 3), "edo.short");
    return forms;
}

}  // namespace morph
