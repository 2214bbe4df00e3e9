// Phrases as headwords: a noun with a genitive that stays ("dies Solis, diei Solis m",
// "Jovis dies, Jovis diei m"), a noun with an agreeing adjective ("res publica, rei publicae f",
// "dies natalis, diei natalis m") and two agreeing adjectives ("tertius decimus, a, um").
#include "entry_class.h"

namespace morph {
namespace {

// The stems of a word agreeing with the head: I-II adjectives by the ending of their form in the
// headword (publica, Sanctus, decimus), III declension adjectives in -is (natalis).
std::optional<std::vector<StemUse>> agreeingStems(const std::string& word) {
    EntryForms forms;
    for (const char* ending : {"us", "a", "um"})
        if (endsWith(word, ending)) {
            forms.add(word.substr(0, word.size() - std::string_view(ending).size()), "a12");
            return forms.stems;
        }
    if (endsWith(word, "is")) {
        forms.add(word.substr(0, word.size() - 2), "a3two");
        return forms.stems;
    }
    return std::nullopt;
}

bool isCapitalised(const std::string& word) {
    return !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
}

// "tertius decimus, a, um"
std::optional<EntryForms> adjectivePhrase(const Notation& notation) {
    const std::vector<std::string> head = words(notation.parts[0].text);
    if (notation.parts.size() != 3 || head.size() != 2) return std::nullopt;
    Notation first = notation;
    first.parts[0].text = head[0];
    auto forms = readAdjective(first);
    auto agreeing = agreeingStems(head[1]);
    if (!forms || !agreeing) return std::nullopt;
    forms->className = "phrase";
    forms->phrase = Phrase{"", "", *agreeing, false, Gender::None};
    return forms;
}

}  // namespace

std::optional<EntryForms> readPhrase(const Notation& notation) {
    if (notation.parts.size() != 2) return adjectivePhrase(notation);
    const std::vector<std::string> head = words(notation.parts[0].text);
    const std::vector<std::string> genitive = words(notation.parts[1].text);
    if (head.size() != 2 || genitive.size() < 3) return std::nullopt;
    std::string gender;
    for (size_t i = 2; i < genitive.size(); ++i) gender += " " + genitive[i];
    auto headNoun = [&](const std::string& nominative, std::string genitiveForm) {
        // A genitive in -us written in full (Spiritus) is the IV declension's ending.
        if (genitiveForm == nominative && endsWith(nominative, "us")) genitiveForm = "us";
        Notation noun;
        noun.parts = {{nominative, {}}, {genitiveForm + gender, {}}};
        return readNoun(noun);
    };
    Phrase phrase;
    phrase.gender = genitive[2] == "m" ? Gender::M : genitive[2] == "f" ? Gender::F : Gender::N;
    std::optional<EntryForms> forms;
    const auto agreeing = agreeingStems(head[1]);
    if (head[1] == genitive[1] && isCapitalised(head[1])) {  // dies Solis
        forms = headNoun(head[0], genitive[0]);
        phrase.after = " " + head[1];
    } else if (agreeing &&
               (head[1] != genitive[1] || !isCapitalised(head[0]) || head[0] != genitive[0])) {
        // res publica, Spiritus Sanctus, dies natalis
        forms = headNoun(head[0], genitive[0]);
        phrase.agreeing = *agreeing;
    } else if (head[0] == genitive[0] && isCapitalised(head[0])) {  // Jovis dies
        forms = headNoun(head[1], genitive[1]);
        phrase.before = head[0] + " ";
    }
    if (!forms) return std::nullopt;
    forms->className = "phrase";
    forms->phrase = std::move(phrase);
    return forms;
}

}  // namespace morph
