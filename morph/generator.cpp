// Forms from stems and ending tables.
#include "generator.h"

#include <algorithm>

#include "entry_class.h"

namespace morph {

std::vector<Form> generateForms(std::string_view lat) {
    const EntryForms entry = readEntry(lat);
    const TableSet& tables = TableSet::shared();
    std::vector<Form> forms;
    for (const StemUse& use : entry.stems) {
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

}  // namespace morph
