// Paradigm lines: case forms as tables of cases by number (and gender), one table a degree of an
// adjective and a participle; personal verb forms as tables of persons by tense, one table a mood
// and voice; the other forms as a label followed by the forms.
#include "paradigm_layout.h"

#include <algorithm>
#include <functional>

#include "store/cp1251.h"

namespace morph {
namespace {

std::string cp(const char* utf8) { return store::cp1251::fromUtf8(utf8); }

void joinInto(std::string& cell, const std::string& form) {
    if (cell.empty()) {
        cell = form;
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t comma = cell.find(", ", start);
        if (cell.compare(start, comma == std::string::npos ? std::string::npos : comma - start,
                         form) == 0 &&
            (comma == std::string::npos ? cell.size() - start : comma - start) == form.size())
            return;
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    cell += ", " + form;
}

// Rows of cells as lines, every column as wide as its widest cell.
std::vector<std::string> aligned(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) line.append(widths[i] + 2 - row[i].size(), ' ');
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// A table of forms: rows and columns are labelled keys; a form goes to the cell its tag names.
struct Axis {
    std::vector<std::pair<int, std::string>> keys;  // key, label
};

std::vector<std::string> formTable(const std::vector<const Form*>& forms, const std::string& corner,
                                   const Axis& rows, const Axis& columns,
                                   const std::function<int(const Tag&)>& rowOf,
                                   const std::function<int(const Tag&)>& columnOf) {
    std::vector<std::vector<std::string>> cells(rows.keys.size(),
                                                std::vector<std::string>(columns.keys.size()));
    for (const Form* f : forms) {
        const int r = rowOf(f->tag), c = columnOf(f->tag);
        for (size_t i = 0; i < rows.keys.size(); ++i)
            for (size_t j = 0; j < columns.keys.size(); ++j)
                if (rows.keys[i].first == r && columns.keys[j].first == c)
                    joinInto(cells[i][j], f->text);
    }
    std::vector<bool> usedColumn(columns.keys.size(), false);
    for (const auto& row : cells)
        for (size_t j = 0; j < row.size(); ++j) usedColumn[j] = usedColumn[j] || !row[j].empty();
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> header = {corner};
    for (size_t j = 0; j < columns.keys.size(); ++j)
        if (usedColumn[j]) header.push_back(columns.keys[j].second);
    table.push_back(header);
    for (size_t i = 0; i < rows.keys.size(); ++i) {
        std::vector<std::string> line = {rows.keys[i].second};
        bool any = false;
        for (size_t j = 0; j < columns.keys.size(); ++j) {
            if (!usedColumn[j]) continue;
            line.push_back(cells[i][j].empty() ? "-" : cells[i][j]);
            any = any || !cells[i][j].empty();
        }
        if (any) table.push_back(std::move(line));
    }
    return aligned(table);
}

Axis caseAxis() {
    return {{{int(Case::Nom), cp("им. п.")},
             {int(Case::Gen), cp("род. п.")},
             {int(Case::Dat), cp("дат. п.")},
             {int(Case::Acc), cp("вин. п.")},
             {int(Case::Abl), cp("абл.")},
             {int(Case::Voc), cp("зв. п.")},
             {int(Case::Loc), cp("местн. п.")}}};
}

int numberGender(const Tag& t) { return int(t.number) * 4 + int(t.gender); }

Axis numberGenderAxis() {
    Axis axis;
    for (auto [n, nName] :
         {std::pair{Number::Sg, "ед. ч."}, {Number::Pl, "мн. ч."}, {Number::None, ""}})
        for (auto [g, gName] : {std::pair{Gender::None, ""},
                                {Gender::M, " м. р."},
                                {Gender::F, " ж. р."},
                                {Gender::N, " ср. р."}}) {
            std::string label = std::string(nName) + gName;
            if (label.empty()) label = "";
            if (label[0] == ' ') label.erase(0, 1);
            axis.keys.push_back({int(n) * 4 + int(g), cp(label.c_str())});
        }
    return axis;
}

std::vector<std::string> caseTable(const std::vector<const Form*>& forms) {
    return formTable(
        forms, cp("Падеж"), caseAxis(), numberGenderAxis(),
        [](const Tag& t) { return int(t.grammaticalCase); }, numberGender);
}

int personNumber(const Tag& t) { return int(t.number) * 4 + t.person; }

Axis personAxis() {
    Axis axis;
    for (auto [n, name] : {std::pair{Number::Sg, "ед. ч."}, {Number::Pl, "мн. ч."}})
        for (int p = 1; p <= 3; ++p)
            axis.keys.push_back({int(n) * 4 + p, std::to_string(p) + cp(" л. ") + cp(name)});
    return axis;
}

Axis tenseAxis() {
    return {{{int(Tense::Pres), cp("наст.")},
             {int(Tense::Impf), cp("имперф.")},
             {int(Tense::Fut), cp("буд. I")},
             {int(Tense::Perf), cp("перф.")},
             {int(Tense::Plup), cp("плюсквамперф.")},
             {int(Tense::FutPerf), cp("буд. II")}}};
}

std::string heading(const char* what, Voice voice) {
    std::string text = cp(what);
    if (voice == Voice::Act) text += cp(", действительный залог");
    if (voice == Voice::Pass) text += cp(", страдательный залог");
    return text + ":";
}

void appendBlock(std::vector<std::string>& lines, const std::string& title,
                 const std::vector<std::string>& body) {
    if (body.size() <= 1) return;
    if (!lines.empty()) lines.push_back("");
    if (!title.empty()) lines.push_back(title);
    lines.insert(lines.end(), body.begin(), body.end());
}

template <typename Pred>
std::vector<const Form*> select(const std::vector<Form>& forms, Pred pred) {
    std::vector<const Form*> result;
    for (const Form& f : forms)
        if (pred(f.tag)) result.push_back(&f);
    return result;
}

void verbBlocks(std::vector<std::string>& lines, const std::vector<Form>& forms) {
    const std::pair<Mood, const char*> moods[] = {{Mood::Ind, "Изъявительное наклонение"},
                                                  {Mood::Subj, "Сослагательное наклонение"},
                                                  {Mood::Imp, "Повелительное наклонение"}};
    for (auto [mood, name] : moods)
        for (Voice voice : {Voice::Act, Voice::None, Voice::Pass}) {
            const auto selected = select(forms, [&](const Tag& t) {
                return t.kind == FormKind::Finite && t.mood == mood && t.voice == voice;
            });
            if (selected.empty()) continue;
            appendBlock(lines, heading(name, voice),
                        formTable(selected, cp("Лицо"), personAxis(), tenseAxis(), personNumber,
                                  [](const Tag& t) { return int(t.tense); }));
        }
    // Infinitives, gerund and supines: one line a description.
    std::vector<std::vector<std::string>> rows;
    for (const Form& f : forms) {
        if (f.tag.kind != FormKind::Infinitive && f.tag.kind != FormKind::Gerund &&
            f.tag.kind != FormKind::Supine)
            continue;
        const std::string label = describe(f.tag);
        auto it =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r[0] == label; });
        if (it == rows.end())
            rows.push_back({label, f.text});
        else
            joinInto((*it)[1], f.text);
    }
    if (!rows.empty()) {
        lines.push_back("");
        const auto body = aligned(rows);
        lines.insert(lines.end(), body.begin(), body.end());
    }
    // Participles and the gerundive, declined.
    for (FormKind kind : {FormKind::Participle, FormKind::Gerundive})
        for (Tense tense : {Tense::Pres, Tense::Perf, Tense::Fut, Tense::None}) {
            const auto selected =
                select(forms, [&](const Tag& t) { return t.kind == kind && t.tense == tense; });
            if (selected.empty()) continue;
            Tag title;
            title.kind = kind;
            title.tense = tense;
            title.voice = selected.front()->tag.voice;
            std::string name = describe(title);
            name[0] = static_cast<char>(name[0] == '\xef'   ? '\xcf'
                                        : name[0] == '\xe3' ? '\xc3'
                                                            : name[0]);
            appendBlock(lines, name + ":", caseTable(selected));
        }
}

}  // namespace

std::vector<std::string> layOutParadigm(const std::string& lat, const std::string& className,
                                        const std::vector<Form>& forms) {
    if (forms.empty()) return {};
    std::vector<std::string> lines;
    const bool verb = std::any_of(forms.begin(), forms.end(), [](const Form& f) {
        return f.tag.kind == FormKind::Finite || f.tag.kind == FormKind::Infinitive;
    });
    if (verb) {
        verbBlocks(lines, forms);
    } else {
        const std::pair<Degree, const char*> degrees[] = {{Degree::None, ""},
                                                          {Degree::Comp, "Сравнительная степень:"},
                                                          {Degree::Sup, "Превосходная степень:"}};
        for (auto [degree, title] : degrees) {
            const auto selected = select(forms, [&](const Tag& t) {
                return (t.kind == FormKind::Noun || t.kind == FormKind::Adjective) &&
                       t.degree == degree;
            });
            appendBlock(lines, cp(title), caseTable(selected));
        }
        // The other forms (the adverb), positive degree first.
        std::vector<const Form*> others;
        for (const Form& f : forms)
            if (f.tag.kind != FormKind::Noun && f.tag.kind != FormKind::Adjective)
                others.push_back(&f);
        std::stable_sort(others.begin(), others.end(), [](const Form* a, const Form* b) {
            return a->tag.degree < b->tag.degree;
        });
        std::vector<std::vector<std::string>> rows;
        for (const Form* other : others) {
            const Form& f = *other;
            const std::string label = describe(f.tag);
            auto it = std::find_if(rows.begin(), rows.end(),
                                   [&](const auto& r) { return r[0] == label; });
            if (it == rows.end())
                rows.push_back({label, f.text});
            else
                joinInto((*it)[1], f.text);
        }
        if (!rows.empty()) {
            if (!lines.empty()) lines.push_back("");
            const auto body = aligned(rows);
            lines.insert(lines.end(), body.begin(), body.end());
        }
    }
    lines.insert(lines.begin(), {lat, className, ""});
    return lines;
}

}  // namespace morph
