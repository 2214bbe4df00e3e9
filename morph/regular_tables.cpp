// The ending tables of the regular classes: the five declensions of nouns, the adjectives of the
// I-II and III declensions with their degrees, and the four conjugations (with the 3rd in -io) from
// the present, perfect and supine stems. The cells follow the textbook's paradigm tables.
#include "ending_table.h"

namespace morph {
namespace {

using Cells = std::vector<const char*>;

// --- nouns: endings after the oblique stem; the nominative of the 3rd declension and of nouns in
// -er is the headword itself (tables "nom" and "nom.n").
const Cells kDecl1 = {"a", "ae", "ae", "am", "a", "a", "ae", "arum", "is", "as", "is", "ae"};
const Cells kDecl1Greek = {"e", "es", "ae", "en", "e", "e", "ae", "arum", "is", "as", "is", "ae"};
const Cells kDecl1GreekMasc = {"as/es", "ae",   "ae", "am/an/en", "a/e", "a/e",
                               "ae",    "arum", "is", "as",       "is",  "ae"};
const Cells kDecl2Us = {"us", "i", "o", "um", "o", "e", "i", "orum", "is", "os", "is", "i"};
const Cells kDecl2Ius = {"us", "i/", "o", "um", "o", "", "i", "orum", "is", "os", "is", "i"};
const Cells kDecl2UsNeuter = {"us", "i", "o", "us", "o", "us", "a", "orum", "is", "a", "is", "a"};
const Cells kDecl2Er = {"-", "i", "o", "um", "o", "-", "i", "orum", "is", "os", "is", "i"};
const Cells kDecl2Um = {"um", "i", "o", "um", "o", "um", "a", "orum", "is", "a", "is", "a"};
const Cells kDecl2Ium = {"um", "i/", "o", "um", "o", "um", "a", "orum", "is", "a", "is", "a"};
const Cells kDecl2Os = {"os", "i", "o", "on/um", "o", "e", "i", "orum", "is", "os", "is", "i"};
const Cells kDecl2On = {"on", "i", "o", "on", "o", "on", "a", "orum", "is", "a", "is", "a"};
const Cells kDecl3 = {"-", "is", "i", "em", "e", "-", "es", "um", "ibus", "es", "ibus", "es"};
const Cells kDecl3Mixed = {"-",  "is",  "i",    "em",    "e",    "-",
                           "es", "ium", "ibus", "es/is", "ibus", "es"};
const Cells kDecl3Pure = {"-",  "is",  "i",    "im/em", "i/e",  "-",
                          "es", "ium", "ibus", "is/es", "ibus", "es"};
const Cells kDecl3Neuter = {"-", "is", "i", "-", "e", "-", "a", "um", "ibus", "a", "ibus", "a"};
const Cells kDecl3NeuterI = {"-",  "is",  "i",    "-",  "i",    "-",
                             "ia", "ium", "ibus", "ia", "ibus", "ia"};
const Cells kDecl4 = {"us", "us", "ui/u", "um", "u", "us", "us", "uum", "ibus", "us", "ibus", "us"};
const Cells kDecl4Ubus = {"us", "us",  "ui/u",      "um", "u",         "us",
                          "us", "uum", "ibus/ubus", "us", "ibus/ubus", "us"};
const Cells kDecl4Neuter = {"u", "us", "u", "u", "u", "u", "ua", "uum", "ibus", "ua", "ibus", "ua"};
// Greek nouns: Orpheus, ei m; Dido, us f.
const Cells kDecl3GreekEus = {"eus", "ei/eos", "eo/ei", "eum/ea", "eo", "eu",
                              "-",   "-",      "-",     "-",      "-",  "-"};
const Cells kDecl3GreekYs = {"ys",  "yos/yis", "yi",    "yn/ym",   "ye/y",  "y",
                             "yes", "yum",     "yibus", "yas/yes", "yibus", "yes"};
const Cells kDecl3GreekO = {"o", "us/onis", "o/oni", "o/onem", "o/one", "o",
                            "-", "-",       "-",     "-",      "-",     "-"};
const Cells kDecl5 = {"es", "ei", "ei", "em", "e", "es", "es", "erum", "ebus", "es", "ebus", "es"};

// --- adjectives
const Cells kAdj12M = {"us", "i", "o", "um", "o", "e", "i", "orum", "is", "os", "is", "i"};
const Cells kAdj12MEr = {"-", "i", "o", "um", "o", "-", "i", "orum", "is", "os", "is", "i"};
const Cells kAdj12F = {"a", "ae", "ae", "am", "a", "a", "ae", "arum", "is", "as", "is", "ae"};
const Cells kAdj12N = {"um", "i", "o", "um", "o", "um", "a", "orum", "is", "a", "is", "a"};
const Cells kPronM = {"us", "ius", "i", "um", "o", "e", "i", "orum", "is", "os", "is", "i"};
const Cells kPronMEr = {"-", "ius", "i", "um", "o", "-", "i", "orum", "is", "os", "is", "i"};
const Cells kPronF = {"a", "ius", "i", "am", "a", "a", "ae", "arum", "is", "as", "is", "ae"};
const Cells kPronN = {"um", "ius", "i", "um", "o", "um", "a", "orum", "is", "a", "is", "a"};
const Cells kAdj3M = {"-", "is", "i", "em", "i", "-", "es", "ium", "ibus", "es/is", "ibus", "es"};
const Cells kAdj3MF = {"is", "is",  "i",    "em",    "i",    "is",
                       "es", "ium", "ibus", "es/is", "ibus", "es"};
const Cells kAdj3N = {"e", "is", "i", "e", "i", "e", "ia", "ium", "ibus", "ia", "ibus", "ia"};
const Cells kAdj1MF = {"-",  "is",  "i",    "em",    "i/e",  "-",
                       "es", "ium", "ibus", "es/is", "ibus", "es"};
const Cells kAdj1N = {"-", "is", "i", "-", "i/e", "-", "ia", "ium", "ibus", "ia", "ibus", "ia"};
const Cells kAdjConsMF = {"-", "is", "i", "em", "e", "-", "es", "um", "ibus", "es", "ibus", "es"};
const Cells kAdjConsN = {"-", "is", "i", "-", "e", "-", "a", "um", "ibus", "a", "ibus", "a"};
const Cells kPartMF = {"-",  "is",  "i",    "em",    "e/i",  "-",
                       "es", "ium", "ibus", "es/is", "ibus", "es"};
const Cells kPartN = {"-", "is", "i", "-", "e/i", "-", "ia", "ium", "ibus", "ia", "ibus", "ia"};

EndingTable withDegree(EndingTable table, Degree degree) {
    return retagged(std::move(table), [degree](Tag& t) { t.degree = degree; });
}

EndingTable literal(std::initializer_list<Tag> tags) {
    EndingTable table;
    for (const Tag& t : tags) addForm(table, "", t);
    return table;
}

Tag adverb(Degree degree) {
    Tag t;
    t.kind = FormKind::Adverb;
    t.degree = degree;
    return t;
}

// Registers a noun table and its plural-only form (name + ".pl").
void addNoun(TableSet& set, const std::string& name, const Cells& cells) {
    EndingTable table = caseTable(cells);
    EndingTable plural;
    for (const Ending& e : table)
        if (e.tag.number == Number::Pl) plural.push_back(e);
    set.add(name, std::move(table));
    set.add(name + ".pl", std::move(plural));
}

void addNouns(TableSet& set) {
    addNoun(set, "n1", kDecl1);
    addNoun(set, "n1greek", kDecl1Greek);
    addNoun(set, "n1greekm", kDecl1GreekMasc);
    addNoun(set, "n2us", kDecl2Us);
    addNoun(set, "n2ius", kDecl2Ius);
    addNoun(set, "n2us.n", kDecl2UsNeuter);
    addNoun(set, "n2er", kDecl2Er);
    addNoun(set, "n2um", kDecl2Um);
    addNoun(set, "n2ium", kDecl2Ium);
    addNoun(set, "n2os", kDecl2Os);
    addNoun(set, "n2on", kDecl2On);
    addNoun(set, "n3", kDecl3);
    addNoun(set, "n3mixed", kDecl3Mixed);
    addNoun(set, "n3pure", kDecl3Pure);
    addNoun(set, "n3n", kDecl3Neuter);
    addNoun(set, "n3ni", kDecl3NeuterI);
    addNoun(set, "n4", kDecl4);
    addNoun(set, "n4ubus", kDecl4Ubus);
    addNoun(set, "n4n", kDecl4Neuter);
    addNoun(set, "n5", kDecl5);
    addNoun(set, "n3greekeus", kDecl3GreekEus);
    addNoun(set, "n3greeko", kDecl3GreekO);
    addNoun(set, "n3greekys", kDecl3GreekYs);
    // The headword as the nominative (and vocative; and accusative for neuters) singular, or as
    // the nominative and vocative plural of a plural-only noun.
    set.add("nom", literal({caseForm(Case::Nom, Number::Sg), caseForm(Case::Voc, Number::Sg)}));
    set.add("nom.n", literal({caseForm(Case::Nom, Number::Sg), caseForm(Case::Acc, Number::Sg),
                              caseForm(Case::Voc, Number::Sg)}));
    set.add("nom.pl", literal({caseForm(Case::Nom, Number::Pl), caseForm(Case::Voc, Number::Pl)}));
    set.add("nom.n.pl", literal({caseForm(Case::Nom, Number::Pl), caseForm(Case::Acc, Number::Pl),
                                 caseForm(Case::Voc, Number::Pl)}));
    // The locative of place names: Romae, Corinthi, Tarenti; Athenis, Delphis.
    EndingTable loc1, loc2, locPlural;
    addForm(loc1, "ae", caseForm(Case::Loc, Number::Sg));
    addForm(loc2, "i", caseForm(Case::Loc, Number::Sg));
    addForm(locPlural, "is", caseForm(Case::Loc, Number::Pl));
    set.add("loc1", std::move(loc1));
    set.add("loc2", std::move(loc2));
    set.add("loc.pl", std::move(locPlural));
    Tag invariable;
    set.add("invariable", literal({invariable}));
    Tag headword;
    headword.kind = FormKind::Headword;
    set.add("headword", literal({headword}));
}

EndingTable pluralOnly(const EndingTable& table) {
    EndingTable plural;
    for (const Ending& e : table)
        if (e.tag.number == Number::Pl) plural.push_back(e);
    return plural;
}

EndingTable withSuffix(EndingTable table, const std::string& suffix) {
    for (Ending& e : table) e.text += suffix;
    return table;
}

void addAdjectives(TableSet& set) {
    const EndingTable a12 = genderTable(kAdj12M, kAdj12F, kAdj12N);
    set.add("a12", a12);
    set.add("a12.pl", pluralOnly(a12));
    // Adjectives with an invariable ending: quantuscumque, qualiscumque, plerique.
    for (const char* suffix : {"cumque", "cunque"}) {
        set.add(std::string("a12+") + suffix, withSuffix(a12, suffix));
        set.add(std::string("a3two+") + suffix,
                withSuffix(genderTable(kAdj3MF, kAdj3MF, kAdj3N), suffix));
    }
    set.add("a12.pl+que", withSuffix(pluralOnly(a12), "que"));
    set.add("a3cons.pl", pluralOnly(genderTable(kAdjConsMF, kAdjConsMF, kAdjConsN)));
    set.add("a12er", genderTable(kAdj12MEr, kAdj12F, kAdj12N));
    set.add("a12pron", genderTable(kPronM, kPronF, kPronN));
    set.add("a12pron.er", genderTable(kPronMEr, kPronF, kPronN));
    set.add("a3three", genderTable(kAdj3M, kAdj3MF, kAdj3N));
    set.add("a3two", genderTable(kAdj3MF, kAdj3MF, kAdj3N));
    set.add("a3one", genderTable(kAdj1MF, kAdj1MF, kAdj1N));
    set.add("a3cons", genderTable(kAdjConsMF, kAdjConsMF, kAdjConsN));
    set.add("nom.adj", literal({genderedForm(Case::Nom, Number::Sg, Gender::M),
                                genderedForm(Case::Voc, Number::Sg, Gender::M)}));
    set.add("nom.adj.mfn", literal({genderedForm(Case::Nom, Number::Sg, Gender::M),
                                    genderedForm(Case::Voc, Number::Sg, Gender::M),
                                    genderedForm(Case::Nom, Number::Sg, Gender::F),
                                    genderedForm(Case::Voc, Number::Sg, Gender::F),
                                    genderedForm(Case::Nom, Number::Sg, Gender::N),
                                    genderedForm(Case::Acc, Number::Sg, Gender::N),
                                    genderedForm(Case::Voc, Number::Sg, Gender::N)}));
    // The comparative: "longior" and "longius" are the headword forms, the rest follow the stem
    // "longior-"; the neuter is also the comparative adverb.
    set.add("comp", withDegree(genderTable(kAdjConsMF, kAdjConsMF, kAdjConsN), Degree::Comp));
    set.add("comp.pl",
            pluralOnly(withDegree(genderTable(kAdjConsMF, kAdjConsMF, kAdjConsN), Degree::Comp)));
    set.add("nom.comp.mf", withDegree(literal({genderedForm(Case::Nom, Number::Sg, Gender::M),
                                               genderedForm(Case::Voc, Number::Sg, Gender::M),
                                               genderedForm(Case::Nom, Number::Sg, Gender::F),
                                               genderedForm(Case::Voc, Number::Sg, Gender::F)}),
                                      Degree::Comp));
    set.add("nom.comp.n", withDegree(literal({genderedForm(Case::Nom, Number::Sg, Gender::N),
                                              genderedForm(Case::Acc, Number::Sg, Gender::N),
                                              genderedForm(Case::Voc, Number::Sg, Gender::N),
                                              adverb(Degree::None)}),
                                     Degree::Comp));
    EndingTable sup = withDegree(a12, Degree::Sup);
    addForm(sup, "e", adverb(Degree::Sup));
    set.add("sup", std::move(sup));
    set.add("adverb", literal({adverb(Degree::None)}));
}

// The present system of one conjugation, as endings after the root (am-, mon-, leg-, cap-, aud-).
struct Conjugation {
    const char* name;
    const char* presentActive;
    const char* presentPassive;
    const char* imperfect;  // the sign before the personal endings: "aba"
    const char* futureActive;
    const char* futurePassive;
    const char* subjunctiveActive;
    const char* subjunctivePassive;
    const char* infinitive;  // also the stem of the imperfect subjunctive
    const char* infinitivePassive;
    const char* imperativeActive;         // 2 sg., 2 pl.
    const char* imperativePassive;        // 2 sg., 2 pl.
    const char* futureImperativeActive;   // 2-3 sg., 2 pl., 3 pl.
    const char* futureImperativePassive;  // 2-3 sg., 3 pl.
    const char* participleNominative;
    const char* participleStem;
    const char* gerundStem;
};

const Conjugation kConjugations[] = {
    {"v1", "o as at amus atis ant", "or aris/are atur amur amini antur", "aba",
     "abo abis abit abimus abitis abunt", "abor aberis/abere abitur abimur abimini abuntur",
     "em es et emus etis ent", "er eris/ere etur emur emini entur", "are", "ari", "a ate",
     "are amini", "ato atote anto", "ator antor", "ans", "ant", "and"},
    {"v2", "eo es et emus etis ent", "eor eris/ere etur emur emini entur", "eba",
     "ebo ebis ebit ebimus ebitis ebunt", "ebor eberis/ebere ebitur ebimur ebimini ebuntur",
     "eam eas eat eamus eatis eant", "ear earis/eare eatur eamur eamini eantur", "ere", "eri",
     "e ete", "ere emini", "eto etote ento", "etor entor", "ens", "ent", "end"},
    {"v3", "o is it imus itis unt", "or eris/ere itur imur imini untur", "eba",
     "am es et emus etis ent", "ar eris/ere etur emur emini entur", "am as at amus atis ant",
     "ar aris/are atur amur amini antur", "ere", "i", "e ite", "ere imini", "ito itote unto",
     "itor untor", "ens", "ent", "end"},
    {"v3io", "io is it imus itis iunt", "ior eris/ere itur imur imini iuntur", "ieba",
     "iam ies iet iemus ietis ient", "iar ieris/iere ietur iemur iemini ientur",
     "iam ias iat iamus iatis iant", "iar iaris/iare iatur iamur iamini iantur", "ere", "i",
     "e ite", "ere imini", "ito itote iunto", "itor iuntor", "iens", "ient", "iend"},
    {"v4", "io is it imus itis iunt", "ior iris/ire itur imur imini iuntur", "ieba",
     "iam ies iet iemus ietis ient", "iar ieris/iere ietur iemur iemini ientur",
     "iam ias iat iamus iatis iant", "iar iaris/iare iatur iamur iamini iantur", "ire", "iri",
     "i ite", "ire imini", "ito itote iunto", "itor iuntor", "iens", "ient", "iend"},
};

EndingTable participleTable(const std::string& nominative, const std::string& stem) {
    EndingTable table;
    for (Gender g : {Gender::M, Gender::F, Gender::N}) {
        for (Case c : {Case::Nom, Case::Voc})
            addForm(table, nominative, genderedForm(c, Number::Sg, g));
        if (g == Gender::N) addForm(table, nominative, genderedForm(Case::Acc, Number::Sg, g));
    }
    append(table, prefixed(genderTable(kPartMF, kPartMF, kPartN), stem));
    return retagged(std::move(table), [](Tag& t) {
        t.kind = FormKind::Participle;
        t.tense = Tense::Pres;
        t.voice = Voice::Act;
    });
}

EndingTable presentSystem(const Conjugation& c) {
    EndingTable t;
    const std::string impf = c.imperfect;
    const std::string inf = c.infinitive;
    addPersons(t, c.presentActive, Tense::Pres, Mood::Ind, Voice::Act);
    addPersons(t, c.presentPassive, Tense::Pres, Mood::Ind, Voice::Pass);
    addPersons(
        t, impf + "m " + impf + "s " + impf + "t " + impf + "mus " + impf + "tis " + impf + "nt",
        Tense::Impf, Mood::Ind, Voice::Act);
    addPersons(t,
               impf + "r " + impf + "ris/" + impf + "re " + impf + "tur " + impf + "mur " + impf +
                   "mini " + impf + "ntur",
               Tense::Impf, Mood::Ind, Voice::Pass);
    addPersons(t, c.futureActive, Tense::Fut, Mood::Ind, Voice::Act);
    addPersons(t, c.futurePassive, Tense::Fut, Mood::Ind, Voice::Pass);
    addPersons(t, c.subjunctiveActive, Tense::Pres, Mood::Subj, Voice::Act);
    addPersons(t, c.subjunctivePassive, Tense::Pres, Mood::Subj, Voice::Pass);
    addPersons(t, inf + "m " + inf + "s " + inf + "t " + inf + "mus " + inf + "tis " + inf + "nt",
               Tense::Impf, Mood::Subj, Voice::Act);
    addPersons(t,
               inf + "r " + inf + "ris/" + inf + "re " + inf + "tur " + inf + "mur " + inf +
                   "mini " + inf + "ntur",
               Tense::Impf, Mood::Subj, Voice::Pass);
    // Imperatives: "a ate" are the 2nd persons singular and plural.
    const std::string ia = c.imperativeActive, ip = c.imperativePassive;
    addPersons(t, "- " + ia.substr(0, ia.find(' ')) + " - - " + ia.substr(ia.find(' ') + 1) + " -",
               Tense::Pres, Mood::Imp, Voice::Act);
    addPersons(t, "- " + ip.substr(0, ip.find(' ')) + " - - " + ip.substr(ip.find(' ') + 1) + " -",
               Tense::Pres, Mood::Imp, Voice::Pass);
    std::string fa = c.futureImperativeActive;
    const std::string fa1 = fa.substr(0, fa.find(' '));
    fa = fa.substr(fa.find(' ') + 1);
    const std::string fa2 = fa.substr(0, fa.find(' ')), fa3 = fa.substr(fa.find(' ') + 1);
    addPersons(t, "- " + fa1 + " " + fa1 + " - " + fa2 + " " + fa3, Tense::Fut, Mood::Imp,
               Voice::Act);
    const std::string fp = c.futureImperativePassive;
    const std::string fp1 = fp.substr(0, fp.find(' ')), fp3 = fp.substr(fp.find(' ') + 1);
    addPersons(t, "- " + fp1 + " " + fp1 + " - - " + fp3, Tense::Fut, Mood::Imp, Voice::Pass);
    addForm(t, inf, nonFinite(FormKind::Infinitive, Tense::Pres, Voice::Act));
    addForm(t, c.infinitivePassive, nonFinite(FormKind::Infinitive, Tense::Pres, Voice::Pass));
    append(t, participleTable(c.participleNominative, c.participleStem));
    const std::string gerund = c.gerundStem;
    for (auto [ending, grammaticalCase] :
         {std::pair{"i", Case::Gen}, {"o", Case::Dat}, {"um", Case::Acc}, {"o", Case::Abl}}) {
        Tag tag = nonFinite(FormKind::Gerund, Tense::None, Voice::None);
        tag.grammaticalCase = grammaticalCase;
        addForm(t, gerund + ending, tag);
    }
    append(t, retagged(prefixed(genderTable(kAdj12M, kAdj12F, kAdj12N), gerund),
                       [](Tag& tag) { tag.kind = FormKind::Gerundive; }));
    return t;
}

// A deponent keeps the passive forms with active meaning (shown without a voice), the active
// participle, the gerund and the gerundive.
EndingTable deponent(const EndingTable& present) {
    EndingTable t;
    for (Ending e : present) {
        if (e.tag.kind == FormKind::Gerund || e.tag.kind == FormKind::Gerundive) {
            t.push_back(e);
        } else if (e.tag.kind == FormKind::Participle) {
            e.tag.voice = Voice::None;
            t.push_back(e);
        } else if (e.tag.voice == Voice::Pass) {
            e.tag.voice = Voice::None;
            t.push_back(e);
        }
    }
    return t;
}

EndingTable activeOnly(const EndingTable& present) {
    EndingTable t;
    for (const Ending& e : present)
        if (e.tag.voice != Voice::Pass && e.tag.kind != FormKind::Gerundive) t.push_back(e);
    return t;
}

// A verb given without a supine is intransitive or nearly so (furo, pateo; timeo, metuo): its
// passive has the 3rd persons (curritur; timentur) and the infinitive, never "I am raged".
EndingTable intransitive(const EndingTable& present) {
    EndingTable t;
    for (const Ending& e : present) {
        const bool firstOrSecondPassive =
            e.tag.kind == FormKind::Finite && e.tag.voice == Voice::Pass && e.tag.person != 3;
        if (!firstOrSecondPassive) t.push_back(e);
    }
    return t;
}

// An impersonal verb: the 3rd person singular and the infinitives.
EndingTable impersonal(const EndingTable& table) {
    EndingTable t;
    for (const Ending& e : table) {
        const bool finite3sg = e.tag.kind == FormKind::Finite && e.tag.person == 3 &&
                               e.tag.number == Number::Sg && e.tag.voice != Voice::Pass;
        if (finite3sg || (e.tag.kind == FormKind::Infinitive && e.tag.voice != Voice::Pass))
            t.push_back(e);
    }
    return t;
}

EndingTable perfectSystem() {
    EndingTable t;
    addPersons(t, "i isti it imus istis erunt/ere", Tense::Perf, Mood::Ind, Voice::Act);
    addPersons(t, "eram eras erat eramus eratis erant", Tense::Plup, Mood::Ind, Voice::Act);
    addPersons(t, "ero eris erit erimus eritis erint", Tense::FutPerf, Mood::Ind, Voice::Act);
    addPersons(t, "erim eris erit erimus eritis erint", Tense::Perf, Mood::Subj, Voice::Act);
    addPersons(t, "issem isses isset issemus issetis issent", Tense::Plup, Mood::Subj, Voice::Act);
    addForm(t, "isse", nonFinite(FormKind::Infinitive, Tense::Perf, Voice::Act));
    return t;
}

// The short perfects of a stem in -v- without it: ama-sti, ama-runt, ama-ram, ama-ssem, no-sse.
EndingTable syncopatedPerfect() {
    EndingTable t;
    addPersons(t, "- sti - - stis runt", Tense::Perf, Mood::Ind, Voice::Act);
    addPersons(t, "ram ras rat ramus ratis rant", Tense::Plup, Mood::Ind, Voice::Act);
    addPersons(t, "rim ris rit rimus ritis rint", Tense::Perf, Mood::Subj, Voice::Act);
    addPersons(t, "ssem sses sset ssemus ssetis ssent", Tense::Plup, Mood::Subj, Voice::Act);
    addForm(t, "sse", nonFinite(FormKind::Infinitive, Tense::Perf, Voice::Act));
    return t;
}

// Perfects in -ii (audii, adii): every ending after the stem in -i-, and -isti, -isse contracted.
EndingTable perfectInIi() {
    EndingTable t = perfectSystem();
    addPersons(t, "- sti - - stis -", Tense::Perf, Mood::Ind, Voice::Act);
    addPersons(t, "ssem sses sset ssemus ssetis ssent", Tense::Plup, Mood::Subj, Voice::Act);
    addForm(t, "sse", nonFinite(FormKind::Infinitive, Tense::Perf, Voice::Act));
    return t;
}

// After the supine stem (amat-): the supines, the perfect passive and future active participles.
EndingTable supineSystem(Voice perfectVoice) {
    EndingTable t;
    Tag supine = nonFinite(FormKind::Supine, Tense::None, Voice::None);
    supine.supine = 1;
    addForm(t, "um", supine);
    supine.supine = 2;
    addForm(t, "u", supine);
    const EndingTable a12 = genderTable(kAdj12M, kAdj12F, kAdj12N);
    append(t, retagged(a12, [perfectVoice](Tag& tag) {
               tag.kind = FormKind::Participle;
               tag.tense = Tense::Perf;
               tag.voice = perfectVoice;
           }));
    append(t, futureParticiple());
    return t;
}

}  // namespace

EndingTable futureParticiple() {
    return retagged(prefixed(genderTable(kAdj12M, kAdj12F, kAdj12N), "ur"), [](Tag& tag) {
        tag.kind = FormKind::Participle;
        tag.tense = Tense::Fut;
        tag.voice = Voice::Act;
    });
}

const std::vector<const char*>& adjective12Cells(Gender g) {
    return g == Gender::M ? kAdj12M : g == Gender::F ? kAdj12F : kAdj12N;
}

void addRegularTables(TableSet& set) {
    addNouns(set);
    addAdjectives(set);
    for (const Conjugation& c : kConjugations) {
        const std::string name = c.name;
        const EndingTable present = presentSystem(c);
        set.add(name, present);
        set.add(name + ".dep", deponent(present));
        set.add(name + ".act", activeOnly(present));
        set.add(name + ".impers", impersonal(present));
        set.add(name + ".intrans", intransitive(present));
    }
    set.add("perf", perfectSystem());
    set.add("perf.sync", syncopatedPerfect());
    set.add("perf.ii", perfectInIi());
    set.add("perf.impers", impersonal(perfectSystem()));
    set.add("supine", supineSystem(Voice::Pass));
    set.add("supine.dep", supineSystem(Voice::None));
    EndingTable intransitive;
    for (const Ending& e : supineSystem(Voice::Pass))
        if (!(e.tag.kind == FormKind::Participle && e.tag.tense == Tense::Perf))
            intransitive.push_back(e);
    set.add("supine.intrans", std::move(intransitive));
    set.add("futpart", futureParticiple());
    set.add("perfpart", retagged(genderTable(kAdj12M, kAdj12F, kAdj12N), [](Tag& tag) {
                tag.kind = FormKind::Participle;
                tag.tense = Tense::Perf;
                tag.voice = Voice::Pass;
            }));
    EndingTable shortImperative;
    addPersons(shortImperative, "- - - - - -", Tense::Pres, Mood::Imp, Voice::Act);
    addForm(shortImperative, "", finiteForm(2, Number::Sg, Tense::Pres, Mood::Imp, Voice::Act));
    set.add("imp.short", std::move(shortImperative));
}

}  // namespace morph
