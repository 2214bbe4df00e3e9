// The grammar of one Latin form as a small value, and its Russian description. The terms and their
// order are written down in grammar_terms.md; every description the library gives is made here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morph {

enum class Case : uint8_t { None, Nom, Gen, Dat, Acc, Abl, Voc, Loc };
enum class Number : uint8_t { None, Sg, Pl };
enum class Gender : uint8_t { None, M, F, N };
enum class Degree : uint8_t { None, Comp, Sup };
enum class Tense : uint8_t { None, Pres, Impf, Fut, Perf, Plup, FutPerf };
enum class Mood : uint8_t { None, Ind, Subj, Imp };
enum class Voice : uint8_t { None, Act, Pass };

// What kind of word or verbal form the form is.
enum class FormKind : uint8_t {
    Noun,       // a case form of a noun or pronoun
    Adjective,  // a case form with gender (adjectives, pronominal adjectives)
    Adverb,     // the adverb made from an adjective
    Finite,     // a personal verb form
    Infinitive,
    Participle,
    Gerund,
    Gerundive,
    Supine,
    Invariable,  // a word that does not change
    Headword,    // an entry whose notation is not read, found by its headword alone
};

struct Tag {
    FormKind kind = FormKind::Invariable;
    Case grammaticalCase = Case::None;
    Number number = Number::None;
    Gender gender = Gender::None;
    Degree degree = Degree::None;
    uint8_t person = 0;  // 1, 2, 3; 0 when none
    Tense tense = Tense::None;
    Mood mood = Mood::None;
    Voice voice = Voice::None;
    uint8_t supine = 0;  // 1 for the supine in -um, 2 for the one in -u
    bool rare = false;   // a by-form given only when nothing else fits (edo: es, est, esse)

    bool operator==(const Tag&) const = default;
};

// A reading given only when the word has no other: by-forms marked rare, imperatives, supines,
// gerundives and the present and future participles, which in running text are far rarer than the
// case forms of nouns and adjectives and the indicative and subjunctive they coincide with (ora,
// scientia, cultu). The perfect participle is not among them: it is as common as any form.
bool isSecondary(const Tag& tag);

// The Russian description of a form, e.g. "род. п. мн. ч." or "3 л. ед. ч. перф. действ. изъяв.".
std::string describe(const Tag& tag);
// The descriptions of several readings in their order, readings that differ in gender alone
// joined into one ("род. п. ед. ч. м., ж., ср. р."), repeats left out.
std::vector<std::string> describeAll(const std::vector<Tag>& tags);

// Short builders for the tables.
Tag caseForm(Case c, Number n);
Tag genderedForm(Case c, Number n, Gender g);
Tag finiteForm(int person, Number n, Tense t, Mood m, Voice v);
// Infinitives, gerunds, supines (the case for those that have one).
Tag nonFinite(FormKind kind, Tense tense, Voice voice, Case c = Case::None);

}  // namespace morph
