// Russian descriptions of Latin forms, in the terms and order of grammar_terms.md.
#include "grammar.h"

#include <algorithm>

#include "store/cp1251.h"

namespace morph {
namespace {

const char* caseName(Case c) {
    switch (c) {
        case Case::Nom:
            return "им. п.";
        case Case::Gen:
            return "род. п.";
        case Case::Dat:
            return "дат. п.";
        case Case::Acc:
            return "вин. п.";
        case Case::Abl:
            return "абл.";
        case Case::Voc:
            return "зв. п.";
        case Case::Loc:
            return "местн. п.";
        case Case::None:
            break;
    }
    return "";
}

const char* numberName(Number n) {
    return n == Number::Sg ? "ед. ч." : n == Number::Pl ? "мн. ч." : "";
}

// The gender names of a set of genders (bit 1 << Gender): "м. р.", "м., ж. р.", "м., ж., ср. р.".
std::string genderNames(unsigned mask) {
    std::string text;
    for (auto [g, name] : {std::pair{Gender::M, "м."}, {Gender::F, "ж."}, {Gender::N, "ср."}}) {
        if (!(mask & (1u << static_cast<unsigned>(g)))) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? text : text + " р.";
}

[[maybe_unused]] const char* genderName(Gender g) {
    switch (g) {
        case Gender::M:
            return "м. р.";
        case Gender::F:
            return "ж. р.";
        case Gender::N:
            return "ср. р.";
        case Gender::None:
            break;
    }
    return "";
}

const char* degreeName(Degree d) {
    return d == Degree::Comp ? "сравн. ст." : d == Degree::Sup ? "превосх. ст." : "";
}

const char* tenseName(Tense t) {
    switch (t) {
        case Tense::Pres:
            return "наст.";
        case Tense::Impf:
            return "имперф.";
        case Tense::Fut:
            return "буд. I";
        case Tense::Perf:
            return "перф.";
        case Tense::Plup:
            return "плюсквамперф.";
        case Tense::FutPerf:
            return "буд. II";
        case Tense::None:
            break;
    }
    return "";
}

const char* moodName(Mood m) {
    switch (m) {
        case Mood::Ind:
            return "изъяв.";
        case Mood::Subj:
            return "сослаг.";
        case Mood::Imp:
            return "повелит.";
        case Mood::None:
            break;
    }
    return "";
}

const char* voiceName(Voice v) {
    return v == Voice::Act ? "действ." : v == Voice::Pass ? "страд." : "";
}

const char* kindName(FormKind k) {
    switch (k) {
        case FormKind::Adverb:
            return "наречие";
        case FormKind::Infinitive:
            return "инфинитив";
        case FormKind::Participle:
            return "причастие";
        case FormKind::Gerund:
            return "герундий";
        case FormKind::Gerundive:
            return "герундив";
        case FormKind::Supine:
            return "супин";
        case FormKind::Invariable:
            return "неизм.";
        case FormKind::Headword:
            return "заглавное слово";
        default:
            break;
    }
    return "";
}

// Appends a term, with one blank between terms; empty terms are left out.
void append(std::string& text, const char* utf8Term) {
    if (*utf8Term == '\0') return;
    if (!text.empty()) text += ' ';
    text += utf8Term;
}

}  // namespace

std::string describeWithGenders(const Tag& tag, unsigned genders) {
    std::string text;
    if (tag.kind == FormKind::Finite) {
        if (tag.person != 0) text = std::to_string(tag.person) + " л.";
        append(text, numberName(tag.number));
        append(text, tenseName(tag.tense));
        append(text, voiceName(tag.voice));
        append(text, moodName(tag.mood));
    } else {
        append(text, kindName(tag.kind));
        if (tag.supine == 1) append(text, "I");
        if (tag.supine == 2) append(text, "II");
        append(text, tag.tense == Tense::Fut ? "буд." : tenseName(tag.tense));
        append(text, voiceName(tag.voice));
        append(text, caseName(tag.grammaticalCase));
        append(text, numberName(tag.number));
        append(text, genderNames(genders).c_str());
        append(text, degreeName(tag.degree));
    }
    return store::cp1251::fromUtf8(text);
}

std::string describe(const Tag& tag) {
    return describeWithGenders(
        tag, tag.gender == Gender::None ? 0u : 1u << static_cast<unsigned>(tag.gender));
}

std::vector<std::string> describeAll(const std::vector<Tag>& tags) {
    std::vector<std::pair<Tag, unsigned>> groups;
    for (const Tag& tag : tags) {
        Tag key = tag;
        key.gender = Gender::None;
        const unsigned bit =
            tag.gender == Gender::None ? 0u : 1u << static_cast<unsigned>(tag.gender);
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == key; });
        if (it == groups.end())
            groups.push_back({key, bit});
        else
            it->second |= bit;
    }
    std::vector<std::string> result;
    for (const auto& [key, genders] : groups) {
        std::string d = describeWithGenders(key, genders);
        if (std::find(result.begin(), result.end(), d) == result.end())
            result.push_back(std::move(d));
    }
    return result;
}

bool isSecondary(const Tag& tag) {
    if (tag.rare) return true;
    switch (tag.kind) {
        case FormKind::Supine:
        case FormKind::Gerundive:
            return true;
        case FormKind::Participle:
            return tag.tense != Tense::Perf;
        case FormKind::Finite:
            return tag.mood == Mood::Imp;
        default:
            return false;
    }
}

Tag caseForm(Case c, Number n) {
    Tag t;
    t.kind = FormKind::Noun;
    t.grammaticalCase = c;
    t.number = n;
    return t;
}

Tag genderedForm(Case c, Number n, Gender g) {
    Tag t = caseForm(c, n);
    t.kind = FormKind::Adjective;
    t.gender = g;
    return t;
}

Tag finiteForm(int person, Number n, Tense tense, Mood m, Voice v) {
    Tag t;
    t.kind = FormKind::Finite;
    t.person = static_cast<uint8_t>(person);
    t.number = n;
    t.tense = tense;
    t.mood = m;
    t.voice = v;
    return t;
}

Tag nonFinite(FormKind kind, Tense tense, Voice voice, Case c) {
    Tag t;
    t.kind = kind;
    t.tense = tense;
    t.voice = voice;
    t.grammaticalCase = c;
    return t;
}

}  // namespace morph
