// Splitting a LAT value into its parts and remarks.
#include "notation.h"

namespace morph {
namespace {

std::string trimmed(std::string_view text) {
    size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(start, end - start + 1));
}

// A remark is an alternative form when it is one or more Latin words ("ii", "avulsi", "nostrum").
bool isAlternativeForm(std::string_view remark) {
    if (remark.empty()) return false;
    for (char c : remark)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ')) return false;
    return remark != "est" && remark != "esse";
}

}  // namespace

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    size_t start = 0;
    while (start < text.size()) {
        size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) blank = text.size();
        if (blank > start) result.emplace_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    return result;
}

Notation splitNotation(std::string_view lat) {
    Notation notation;
    NotationPart part;
    std::string current;
    size_t i = 0;
    auto finishPart = [&] {
        part.text = trimmed(current);
        notation.parts.push_back(std::move(part));
        part = {};
        current.clear();
    };
    while (i < lat.size()) {
        const char c = lat[i];
        if (c == '(') {
            size_t close = lat.find(')', i);
            if (close == std::string_view::npos) close = lat.size();
            const std::string remark = trimmed(lat.substr(i + 1, close - i - 1));
            if (isAlternativeForm(remark) && !trimmed(current).empty())
                part.alternatives.push_back(remark);
            else
                notation.remark = remark;
            i = close + 1;
        } else if (c == ',') {
            finishPart();
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    finishPart();
    // "advena, ae m, f": the second gender is a part of its own; join it to the genitive's part.
    auto& parts = notation.parts;
    while (parts.size() >= 3) {
        const std::string& last = parts.back().text;
        if (last != "f" && last != "n" && last != "m" && last != "f pl" && last != "n pl") break;
        const std::string& before = parts[parts.size() - 2].text;
        if (!(endsWith(before, " m") || endsWith(before, " f") || endsWith(before, " n"))) break;
        parts[parts.size() - 2].text += " " + last;
        parts.pop_back();
    }
    while (!parts.empty() && parts.back().text.empty() && parts.back().alternatives.empty())
        parts.pop_back();
    return notation;
}

}  // namespace morph
