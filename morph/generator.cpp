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
            result.push_back({phrase.agreeingFirst ? a.text + " " + h.text : h.text + " " + a.text, h.tag});
            break;
        }
    }
    return result;
}

}  // namespace

std::vector<Form> generateForms(std::string_view lat) {
    const EntryForms entry = readEntry(lat);
    std::vector<Form> forms = formsOf(entry.stems);
    if (entry.phrase) forms = phraseForms(forms, *entry.phrase);
    return forms;
}

}  // namespace morph
