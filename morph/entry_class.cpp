// Reading an entry: the irregular words first, then verbs, nouns and adjectives; a single word
// or a word with a label is invariable; anything else is kept by its headword and listed as unread.
#include "entry_class.h"

#include <algorithm>

#include "normalize.h"

namespace morph {

void EntryForms::add(std::string stem, std::string_view table) {
    stems.push_back({std::move(stem), TableSet::shared().id(table)});
}

std::string obliqueStem(std::string_view nominative, std::string_view genitive,
                        std::string_view caseEnding) {
    std::string_view tail = genitive.substr(0, genitive.size() - caseEnding.size());
    if (tail.empty()) return std::string(nominative);
    // A genitive written in full: "regis", "agri", "itineris".
    if (genitive.size() >= nominative.size() && nominative.size() >= 2 &&
        genitive.substr(0, 2) == nominative.substr(0, 2))
        return std::string(tail);
    auto isVowel = [](char c) {
        return std::string_view("aeiouyAEIOUY").find(c) != std::string_view::npos;
    };
    if (isVowel(tail[0])) {
        // "miles, itis", "actio, onis", "corpus, oris": the final vowels and consonants give way.
        // One vowel goes, two when the tail begins with the same diphthong ("trifaux, aucis").
        size_t end = nominative.size();
        while (end > 0 && !isVowel(nominative[end - 1])) --end;
        if (end > 0) --end;
        if (end > 0 && tail.size() >= 2 && isVowel(tail[1]) && nominative[end - 1] == tail[0])
            --end;
        return std::string(nominative.substr(0, end)) + std::string(tail);
    }
    // "arbiter, tri", "anceps, cipitis": the tail begins at the last letter it shares.
    const size_t at = nominative.rfind(tail[0]);
    if (at == std::string_view::npos)
        return std::string(nominative.substr(0, nominative.size() - 1)) + std::string(tail);
    return std::string(nominative.substr(0, at)) + std::string(tail);
}

namespace {

EntryForms readForms(std::string_view lat, const Notation& notation);

}  // namespace

// The forms of the regular reading and the extra forms a few words have beside them (deus: di,
// dis; domus: domi, domo).
EntryForms readEntry(std::string_view lat) {
    const Notation notation = splitNotation(lat);
    EntryForms forms = readForms(lat, notation);
    if (forms.read && !notation.parts.empty()) {
        const std::string extra = "extra:" + notation.parts[0].text;
        if (TableSet::shared().has(extra)) forms.add("", extra);
    }
    return forms;
}

namespace {

EntryForms readForms(std::string_view lat, const Notation& notation) {
    if (auto forms = readIrregular(lat, notation)) return std::move(*forms);
    if (notation.remark == "indecl." || notation.parts.size() == 1) {
        EntryForms forms;
        // "fas (indecl.) n": the word before the gender; "-que": an enclitic.
        std::string head = notation.parts.empty() ? std::string() : notation.parts[0].text;
        if (notation.remark == "indecl." && !words(head).empty()) head = words(head)[0];
        // An enclitic ("-que") keeps its hyphen: it is never a word of its own.
        if (isLatinWord(head) ||
            (head.size() > 1 && head[0] == '-' && isLatinWord(head.substr(1)))) {
            forms.className = "invariable";
            forms.add(head, "invariable");
            for (const std::string& alternative : notation.parts[0].alternatives)
                if (isLatinWord(alternative)) forms.add(alternative, "invariable");
            return forms;
        }
    }
    if (notation.parts.size() >= 2) {
        if (auto forms = readVerb(notation)) return std::move(*forms);
        if (auto forms = readNoun(notation)) return std::move(*forms);
        if (auto forms = readAdjective(notation)) return std::move(*forms);
        if (auto forms = readPhrase(notation)) return std::move(*forms);
    }
    // An invariable phrase ("kyrie eleison"): kept whole, its words are not analysed one by one.
    if (notation.parts.size() == 1 && notation.remark.empty()) {
        const std::vector<std::string> phrase = words(notation.parts[0].text);
        if (phrase.size() > 1 && std::all_of(phrase.begin(), phrase.end(), isLatinWord)) {
            EntryForms forms;
            forms.className = "invariable phrase";
            forms.add(notation.parts[0].text, "invariable");
            forms.phrase = Phrase{};
            return forms;
        }
    }
    // Invariable words given with their variants: "a, ab, abs (c. abl.)", "ex, e (c. abl.)".
    if (!notation.remark.empty() && startsWith(notation.remark, "c. ")) {
        EntryForms forms;
        forms.className = "invariable";
        for (const NotationPart& part : notation.parts)
            if (isLatinWord(part.text)) forms.add(part.text, "invariable");
        if (!forms.stems.empty()) return forms;
    }
    EntryForms forms;
    forms.className = "unread";
    forms.read = false;
    const std::string head = notation.parts.empty() ? std::string(lat) : notation.parts[0].text;
    forms.add(head, "headword");
    return forms;
}

}  // namespace

}  // namespace morph
