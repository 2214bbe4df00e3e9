// Forms from stems and ending tables.
#include "generator.h"

#include <algorithm>

#include "entry_class.h"

namespace morph {

namespace {

// The forms of stems with their tables, without repeats.
std::vector<Form> formsOf(const std::vector<StemUse>& stems) {
    const TableSet& tables = TableSet::shared();
    std::vector<Form> forms;
    for (const StemUse& use : stems) {
        for (const Ending& e : tables.endings(use.table)) {
            Form form{use.stem + e.text, e.tag};
            const bool seen = std::any_of(forms.begin(), forms.end(), [&](const Form& f) {
                return f.text == form.text && f.tag == form.tag;
            });
            if (!seen) forms.push_back(std::move(form));
        }
    }
    return forms;
}

// A phrase's forms: the head's forms with the words that stay, and with the agreeing word in the
// same case and number (and the head's gender when the head is a noun).
std::vector<Form> phraseForms(const std::vector<Form>& head, const Phrase& phrase) {
    std::vector<Form> result;
    const std::vector<Form> agreeing = formsOf(phrase.agreeing);
    for (const Form& h : head) {
        if (phrase.agreeing.empty()) {
            result.push_back({phrase.before + h.text + phrase.after, h.tag});
            continue;
        }
        for (const Form& a : agreeing) {
            const Gender gender = h.tag.gender == Gender::None ? phrase.gender : h.tag.gender;
            const bool agrees = a.tag.grammaticalCase == h.tag.grammaticalCase &&
                                a.tag.number == h.tag.number && a.tag.gender == gender &&
                                a.tag.degree == h.tag.degree;
            if (!agrees) continue;
            result.push_back(
                {phrase.agreeingFirst ? a.text + " " + h.text : h.text + " " + a.text, h.tag});
            break;
        }
    }
    return result;
}

// The forms made with sum and with esse or iri, for the paradigm: the perfect passive (or the
// deponent's perfect) "amatus sum", and the infinitives "amatum esse", "amaturum esse",
// "amatum iri". They are words of two, so the analyser never meets them.
void addPeriphrastic(const std::vector<StemUse>& stems, std::vector<Form>& forms) {
    const TableSet& tables = TableSet::shared();
    struct Kind {
        const char* table;
        Voice perfect;  // the voice of the perfect with sum; Voice::Act for none
        bool futurePassive;
    };
    const Kind kinds[] = {{"supine", Voice::Pass, true},
                          {"supine.dep", Voice::None, false},
                          {"perfpart", Voice::Pass, false},
                          {"supine.intrans", Voice::Act, false},
                          {"futpart", Voice::Act, false}};
    const std::pair<Tense, Mood> sumTenses[] = {{Tense::Perf, Mood::Ind},
                                                {Tense::Plup, Mood::Ind},
                                                {Tense::FutPerf, Mood::Ind},
                                                {Tense::Perf, Mood::Subj},
                                                {Tense::Plup, Mood::Subj}};
    const char* const sum[][6] = {{"sum", "es", "est", "sumus", "estis", "sunt"},
                                  {"eram", "eras", "erat", "eramus", "eratis", "erant"},
                                  {"ero", "eris", "erit", "erimus", "eritis", "erunt"},
                                  {"sim", "sis", "sit", "simus", "sitis", "sint"},
                                  {"essem", "esses", "esset", "essemus", "essetis", "essent"}};
    for (const StemUse& use : stems)
        for (const Kind& kind : kinds) {
            if (use.table != tables.id(kind.table)) continue;
            const bool future = std::string_view(kind.table) != "perfpart";
            const bool perfect = kind.perfect != Voice::Act;
            if (perfect) {
                for (size_t t = 0; t < 5; ++t)
                    for (int slot = 0; slot < 6; ++slot) {
                        const Number n = slot < 3 ? Number::Sg : Number::Pl;
                        forms.push_back({use.stem + (n == Number::Sg ? "us " : "i ") + sum[t][slot],
                                         finiteForm(slot % 3 + 1, n, sumTenses[t].first,
                                                    sumTenses[t].second, kind.perfect)});
                    }
                forms.push_back({use.stem + "um esse",
                                 nonFinite(FormKind::Infinitive, Tense::Perf, kind.perfect)});
            }
            if (future)
                forms.push_back(
                    {use.stem + "urum esse",
                     nonFinite(FormKind::Infinitive, Tense::Fut,
                               kind.perfect == Voice::None ? Voice::None : Voice::Act)});
            if (kind.futurePassive)
                forms.push_back({use.stem + "um iri",
                                 nonFinite(FormKind::Infinitive, Tense::Fut, Voice::Pass)});
        }
}

}  // namespace

std::vector<Form> generateForms(std::string_view lat) {
    const EntryForms entry = readEntry(lat);
    std::vector<Form> forms = formsOf(entry.stems);
    if (entry.phrase)
        forms = phraseForms(forms, *entry.phrase);
    else
        addPeriphrastic(entry.stems, forms);
    return forms;
}

}  // namespace morph
