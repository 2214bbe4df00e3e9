// Paradigm lines: case forms of nouns and pronouns as a table of cases by number; everything else
// as one line a grammatical description, the forms after the label, in table order.
#include "paradigm_layout.h"

#include <algorithm>

#include "cp1251.h"

namespace morph {
namespace {

std::string cp(const char* utf8) { return store::cp1251::fromUtf8(utf8); }

std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

void joinInto(std::string& cell, const std::string& form) {
    if (cell.empty()) {
        cell = form;
        return;
    }
    // Skip a form already in the cell.
    size_t start = 0;
    while (start <= cell.size()) {
        size_t comma = cell.find(", ", start);
        if (cell.substr(start, comma == std::string::npos ? std::string::npos : comma - start) == form)
            return;
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    cell += ", " + form;
}

bool allCaseForms(const std::vector<Form>& forms) {
    return !forms.empty() && std::all_of(forms.begin(), forms.end(), [](const Form& f) {
        return f.tag.kind == FormKind::Noun;
    });
}

std::vector<std::string> caseTable(const std::vector<Form>& forms) {
    const std::pair<Case, const char*> rows[] = {
        {Case::Nom, "им. п."}, {Case::Gen, "род. п."}, {Case::Dat, "дат. п."}, {Case::Acc, "вин. п."},
        {Case::Abl, "абл."},   {Case::Voc, "зв. п."},  {Case::Loc, "местн. п."}};
    std::vector<std::vector<std::string>> cells;
    for (auto [c, label] : rows) {
        std::vector<std::string> row = {cp(label), "", ""};
        for (const Form& f : forms) {
            if (f.tag.grammaticalCase != c) continue;
            joinInto(row[f.tag.number == Number::Pl ? 2 : 1], f.text);
        }
        if (!row[1].empty() || !row[2].empty()) cells.push_back(std::move(row));
    }
    cells.insert(cells.begin(), {cp("Падеж"), cp("Ед. ч."), cp("Мн. ч.")});
    size_t widths[3] = {0, 0, 0};
    for (const auto& row : cells)
        for (size_t i = 0; i < 3; ++i) widths[i] = std::max(widths[i], row[i].size());
    std::vector<std::string> lines;
    for (const auto& row : cells) {
        std::string line = padded(row[0], widths[0] + 2) + padded(row[1], widths[1] + 2) + row[2];
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> labelledLines(const std::vector<Form>& forms) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Form& f : forms) {
        const std::string label = describe(f.tag);
        auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == label; });
        if (it == rows.end()) rows.push_back({label, f.text});
        else joinInto(it->second, f.text);
    }
    size_t width = 0;
    for (const auto& r : rows) width = std::max(width, r.first.size());
    std::vector<std::string> lines;
    for (const auto& r : rows) lines.push_back(padded(r.first, width + 2) + r.second);
    return lines;
}

}  // namespace

std::vector<std::string> layOutParadigm(const std::string& lat, const std::vector<Form>& forms) {
    if (forms.empty()) return {};
    std::vector<std::string> lines = {lat, ""};
    const std::vector<std::string> body = allCaseForms(forms) ? caseTable(forms) : labelledLines(forms);
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

}  // namespace morph
