// Whole-form tables of the irregular words: sum and its compounds, possum, fero, eo, volo, nolo,
// malo, fio, the defective inquam and ajo, the pronouns and pronominal words, the numerals that
// decline, and the few irregular nouns. A table registered as "whole:WORD" replaces the regular
// forms of the entry whose headword begins with WORD; "extra:WORD" adds forms to them. Verb tables
// without that prefix are joined to a prefix stem by the notation reader (ab-sum, ad-fero, red-eo).
#include "ending_table.h"

namespace morph {
namespace {

using Cells = std::vector<const char*>;

struct Row {
    Tense tense;
    Mood mood;
    Voice voice;
    const char* persons;
};

EndingTable verbForms(std::initializer_list<Row> rows) {
    EndingTable t;
    for (const Row& r : rows) addPersons(t, r.persons, r.tense, r.mood, r.voice);
    return t;
}

void addInfinitive(EndingTable& t, const char* text, Tense tense, Voice voice) {
    addForm(t, text, nonFinite(FormKind::Infinitive, tense, voice));
}

// A present participle declined from its nominative and oblique stem (volens, volent-).
void addParticiple(EndingTable& t, const std::string& nominative, const std::string& stem) {
    const Cells mf = {"-", "is", "i", "em", "e/i", "-", "es", "ium", "ibus", "es/is", "ibus", "es"};
    const Cells n = {"-", "is", "i", "-", "e/i", "-", "ia", "ium", "ibus", "ia", "ibus", "ia"};
    EndingTable p;
    for (Gender g : {Gender::M, Gender::F, Gender::N}) {
        addForm(p, nominative, genderedForm(Case::Nom, Number::Sg, g));
        if (g == Gender::N) addForm(p, nominative, genderedForm(Case::Acc, Number::Sg, g));
    }
    append(p, prefixed(genderTable(mf, mf, n), stem));
    append(t, retagged(std::move(p), [](Tag& tag) {
               tag.kind = FormKind::Participle;
               tag.tense = Tense::Pres;
               tag.voice = Voice::Act;
           }));
}

void addGerund(EndingTable& t, const std::string& stem) {
    for (auto [ending, c] :
         {std::pair{"i", Case::Gen}, {"o", Case::Dat}, {"um", Case::Acc}, {"o", Case::Abl}})
        addForm(t, stem + ending, nonFinite(FormKind::Gerund, Tense::None, Voice::None, c));
    append(t,
           retagged(prefixed(genderTable(adjective12Cells(Gender::M), adjective12Cells(Gender::F),
                                         adjective12Cells(Gender::N)),
                             stem),
                    [](Tag& tag) { tag.kind = FormKind::Gerundive; }));
}

constexpr Tense P = Tense::Pres, I = Tense::Impf, F = Tense::Fut;
constexpr Mood Ind = Mood::Ind, Subj = Mood::Subj, Imp = Mood::Imp;
constexpr Voice A = Voice::Act, Pa = Voice::Pass;

EndingTable sum() {
    EndingTable t = verbForms(
        {{P, Ind, A, "sum es est sumus estis sunt"},
         {I, Ind, A, "eram eras erat eramus eratis erant"},
         {F, Ind, A, "ero eris erit erimus eritis erunt"},
         {P, Subj, A, "sim sis sit simus sitis sint"},
         {I, Subj, A, "essem/forem esses/fores esset/foret essemus essetis essent/forent"},
         {P, Imp, A, "- es - - este -"},
         {F, Imp, A, "- esto esto - estote sunto"}});
    addInfinitive(t, "esse", P, A);
    addInfinitive(t, "fore", F, A);
    return t;
}

// prosum: prod- before a vowel (prodes, prodest, proderam).
EndingTable withD(EndingTable t) {
    for (Ending& e : t)
        if (!e.text.empty() && e.text[0] == 'e') e.text = "d" + e.text;
    return t;
}

EndingTable possum() {
    EndingTable t = verbForms({{P, Ind, A, "possum potes potest possumus potestis possunt"},
                               {I, Ind, A, "poteram poteras poterat poteramus poteratis poterant"},
                               {F, Ind, A, "potero poteris poterit poterimus poteritis poterunt"},
                               {P, Subj, A, "possim possis possit possimus possitis possint"},
                               {I, Subj, A, "possem posses posset possemus possetis possent"}});
    addInfinitive(t, "posse", P, A);
    return t;
}

EndingTable fero() {
    EndingTable t = verbForms(
        {{P, Ind, A, "fero fers fert ferimus fertis ferunt"},
         {P, Ind, Pa, "feror ferris/ferre fertur ferimur ferimini feruntur"},
         {I, Ind, A, "ferebam ferebas ferebat ferebamus ferebatis ferebant"},
         {I, Ind, Pa, "ferebar ferebaris/ferebare ferebatur ferebamur ferebamini ferebantur"},
         {F, Ind, A, "feram feres feret feremus feretis ferent"},
         {F, Ind, Pa, "ferar fereris/ferere feretur feremur feremini ferentur"},
         {P, Subj, A, "feram feras ferat feramus feratis ferant"},
         {P, Subj, Pa, "ferar feraris/ferare feratur feramur feramini ferantur"},
         {I, Subj, A, "ferrem ferres ferret ferremus ferretis ferrent"},
         {I, Subj, Pa, "ferrer ferreris/ferrere ferretur ferremur ferremini ferrentur"},
         {P, Imp, A, "- fer - - ferte -"},
         {P, Imp, Pa, "- ferre - - ferimini -"},
         {F, Imp, A, "- ferto ferto - fertote ferunto"},
         {F, Imp, Pa, "- fertor fertor - - feruntor"}});
    addInfinitive(t, "ferre", P, A);
    addInfinitive(t, "ferri", P, Pa);
    addParticiple(t, "ferens", "ferent");
    addGerund(t, "ferend");
    return t;
}

EndingTable eo() {
    EndingTable t = verbForms({{P, Ind, A, "eo is it imus itis eunt"},
                               {P, Ind, Pa, "eor iris itur imur imini euntur"},
                               {I, Ind, A, "ibam ibas ibat ibamus ibatis ibant"},
                               {I, Ind, Pa, "ibar ibaris ibatur ibamur ibamini ibantur"},
                               {F, Ind, A, "ibo ibis ibit ibimus ibitis ibunt"},
                               {F, Ind, Pa, "ibor iberis ibitur ibimur ibimini ibuntur"},
                               {P, Subj, A, "eam eas eat eamus eatis eant"},
                               {P, Subj, Pa, "ear earis eatur eamur eamini eantur"},
                               {I, Subj, A, "irem ires iret iremus iretis irent"},
                               {I, Subj, Pa, "irer ireris iretur iremur iremini irentur"},
                               {P, Imp, A, "- i - - ite -"},
                               {F, Imp, A, "- ito ito - itote eunto"}});
    addInfinitive(t, "ire", P, A);
    addInfinitive(t, "iri", P, Pa);
    addParticiple(t, "iens", "eunt");
    addGerund(t, "eund");
    return t;
}

EndingTable volo() {
    EndingTable t = verbForms({{P, Ind, A, "volo vis vult/volt volumus vultis/voltis volunt"},
                               {I, Ind, A, "volebam volebas volebat volebamus volebatis volebant"},
                               {F, Ind, A, "volam voles volet volemus voletis volent"},
                               {P, Subj, A, "velim velis velit velimus velitis velint"},
                               {I, Subj, A, "vellem velles vellet vellemus velletis vellent"}});
    addInfinitive(t, "velle", P, A);
    addParticiple(t, "volens", "volent");
    return t;
}

EndingTable nolo() {
    EndingTable t = verbForms({{P, Ind, A, "nolo - - nolumus - nolunt"},
                               {I, Ind, A, "nolebam nolebas nolebat nolebamus nolebatis nolebant"},
                               {F, Ind, A, "nolam noles nolet nolemus noletis nolent"},
                               {P, Subj, A, "nolim nolis nolit nolimus nolitis nolint"},
                               {I, Subj, A, "nollem nolles nollet nollemus nolletis nollent"},
                               {P, Imp, A, "- noli - - nolite -"},
                               {F, Imp, A, "- nolito nolito - nolitote nolunto"}});
    addInfinitive(t, "nolle", P, A);
    addParticiple(t, "nolens", "nolent");
    return t;
}

EndingTable malo() {
    EndingTable t = verbForms({{P, Ind, A, "malo mavis mavult malumus mavultis malunt"},
                               {I, Ind, A, "malebam malebas malebat malebamus malebatis malebant"},
                               {F, Ind, A, "malam males malet malemus maletis malent"},
                               {P, Subj, A, "malim malis malit malimus malitis malint"},
                               {I, Subj, A, "mallem malles mallet mallemus malletis mallent"}});
    addInfinitive(t, "malle", P, A);
    return t;
}

EndingTable fio() {
    EndingTable t = verbForms({{P, Ind, A, "fio fis fit fimus fitis fiunt"},
                               {I, Ind, A, "fiebam fiebas fiebat fiebamus fiebatis fiebant"},
                               {F, Ind, A, "fiam fies fiet fiemus fietis fient"},
                               {P, Subj, A, "fiam fias fiat fiamus fiatis fiant"},
                               {I, Subj, A, "fierem fieres fieret fieremus fieretis fierent"},
                               {P, Imp, A, "- fi - - fite -"}});
    for (Ending& e : t) e.tag.voice = Voice::None;
    addInfinitive(t, "fieri", P, Voice::None);
    return t;
}

EndingTable inquam() {
    EndingTable t = verbForms({{P, Ind, A, "inquam inquis inquit inquimus inquitis inquiunt"},
                               {I, Ind, A, "- - inquiebat - - inquiebant"},
                               {F, Ind, A, "- inquies inquiet - - -"},
                               {Tense::Perf, Ind, A, "inquii inquisti inquit - - -"},
                               {P, Imp, A, "- inque - - - -"},
                               {F, Imp, A, "- inquito - - - -"}});
    return t;
}

EndingTable ajo() {
    EndingTable t = verbForms({{P, Ind, A, "ajo ais ait - - ajunt"},
                               {I, Ind, A, "ajebam ajebas ajebat ajebamus ajebatis ajebant"},
                               {P, Subj, A, "- ajas ajat - - ajant"},
                               {P, Imp, A, "- ai - - - -"}});
    addParticiple(t, "ajens", "ajent");
    return t;
}

// The short forms of edo "eat" (and comedo) beside the regular ones: es, est, estis, esse, essem.
// They are those of sum, so they are marked rare: given only when sum does not fit.
EndingTable edoShort() {
    EndingTable t = verbForms({{P, Ind, A, "- es est - estis -"},
                               {I, Subj, A, "essem esses esset essemus essetis essent"},
                               {P, Imp, A, "- es - - este -"},
                               {F, Imp, A, "- esto esto - estote -"}});
    addInfinitive(t, "esse", P, A);
    for (Ending& e : t) e.tag.rare = true;
    return t;
}

EndingTable memini() { return verbForms({{F, Imp, A, "- memento - - mementote -"}}); }

// --- pronouns and pronominal words: m, f, n cells of whole forms
EndingTable pronoun(const Cells& m, const Cells& f, const Cells& n) { return genderTable(m, f, n); }

EndingTable personal(const Cells& cells) { return caseTable(cells); }

EndingTable reflexive() {
    EndingTable t = caseTable({"-", "sui", "sibi", "se/sese", "se/sese/secum", "-"});
    for (Ending& e : t) e.tag.number = Number::None;
    return t;
}

// Every form of a table with a text after it (quis-que, qui-dam).
EndingTable suffixed(EndingTable t, const std::string& after) {
    for (Ending& e : t) e.text += after;
    return t;
}

const Cells kQuiM = {"qui",
                     "cujus",
                     "cui",
                     "quem",
                     "quo",
                     "-",
                     "qui",
                     "quorum",
                     "quibus/queis/quis",
                     "quos",
                     "quibus/queis/quis",
                     "-"};
const Cells kQuiF = {"quae",
                     "cujus",
                     "cui",
                     "quam",
                     "qua",
                     "-",
                     "quae",
                     "quarum",
                     "quibus/queis/quis",
                     "quas",
                     "quibus/queis/quis",
                     "-"};
const Cells kQuiN = {"quod",
                     "cujus",
                     "cui",
                     "quod",
                     "quo",
                     "-",
                     "quae",
                     "quorum",
                     "quibus/queis/quis",
                     "quae",
                     "quibus/queis/quis",
                     "-"};
const Cells kQuisM = {"quis", "cujus",  "cui",    "quem", "quo",    "-",
                      "qui",  "quorum", "quibus", "quos", "quibus", "-"};
const Cells kQuisN = {"quid", "cujus",  "cui",    "quid", "quo",    "-",
                      "quae", "quorum", "quibus", "quae", "quibus", "-"};
const Cells kQuaF = {"qua",  "cujus",  "cui",    "quam", "qua",    "-",
                     "quae", "quarum", "quibus", "quas", "quibus", "-"};
const Cells kQuaN = {"quid",     "cujus",  "cui",    "quid",     "quo",    "-",
                     "qua/quae", "quorum", "quibus", "qua/quae", "quibus", "-"};

void addPronouns(TableSet& set) {
    set.add("whole:ego", personal({"ego", "mei", "mihi/mi", "me", "me/mecum", "-"}));
    set.add("whole:tu", personal({"tu", "tui", "tibi", "te", "te/tecum", "tu"}));
    set.add("whole:nos", personal({"-", "-", "-", "-", "-", "-", "nos", "nostri/nostrum", "nobis",
                                   "nos", "nobis/nobiscum", "nos"}));
    set.add("whole:vos", personal({"-", "-", "-", "-", "-", "-", "vos", "vestrum/vestri", "vobis",
                                   "vos", "vobis/vobiscum", "vos"}));
    set.add("whole:se", reflexive());
    set.add("whole:is", pronoun({"is", "ejus", "ei", "eum", "eo", "-", "ei/ii/i", "eorum",
                                 "eis/iis/is", "eos", "eis/iis/is", "-"},
                                {"ea", "ejus", "ei", "eam", "ea", "-", "eae", "earum", "eis/iis/is",
                                 "eas", "eis/iis/is", "-"},
                                {"id", "ejus", "ei", "id", "eo", "-", "ea", "eorum", "eis/iis/is",
                                 "ea", "eis/iis/is", "-"}));
    set.add(
        "whole:hic",
        pronoun(
            {"hic", "hujus", "huic", "hunc", "hoc", "-", "hi", "horum", "his", "hos", "his", "-"},
            {"haec", "hujus", "huic", "hanc", "hac", "-", "hae", "harum", "his", "has", "his", "-"},
            {"hoc", "hujus", "huic", "hoc", "hoc", "-", "haec", "horum", "his", "haec", "his",
             "-"}));
    for (const std::string stem : {"ill", "ist"})
        set.add(
            "whole:" + stem + "e",
            prefixed(pronoun({"e", "ius", "i", "um", "o", "-", "i", "orum", "is", "os", "is", "-"},
                             {"a", "ius", "i", "am", "a", "-", "ae", "arum", "is", "as", "is", "-"},
                             {"ud", "ius", "i", "ud", "o", "-", "a", "orum", "is", "a", "is", "-"}),
                     stem));
    set.add("whole:ipse",
            prefixed(pronoun({"e", "ius", "i", "um", "o", "-", "i", "orum", "is", "os", "is", "-"},
                             {"a", "ius", "i", "am", "a", "-", "ae", "arum", "is", "as", "is", "-"},
                             {"um", "ius", "i", "um", "o", "-", "a", "orum", "is", "a", "is", "-"}),
                     "ips"));
    set.add("whole:idem",
            pronoun({"idem", "ejusdem", "eidem", "eundem", "eodem", "-", "eidem/idem/iidem",
                     "eorundem", "eisdem/isdem/iisdem", "eosdem", "eisdem/isdem/iisdem", "-"},
                    {"eadem", "ejusdem", "eidem", "eandem", "eadem", "-", "eaedem", "earundem",
                     "eisdem/isdem/iisdem", "easdem", "eisdem/isdem/iisdem", "-"},
                    {"idem", "ejusdem", "eidem", "idem", "eodem", "-", "eadem", "eorundem",
                     "eisdem/isdem/iisdem", "eadem", "eisdem/isdem/iisdem", "-"}));
    const EndingTable qui = pronoun(kQuiM, kQuiF, kQuiN);
    EndingTable quiWithCum = qui;
    addForm(quiWithCum, "quocum", genderedForm(Case::Abl, Number::Sg, Gender::M));
    addForm(quiWithCum, "quacum", genderedForm(Case::Abl, Number::Sg, Gender::F));
    addForm(quiWithCum, "quibuscum", genderedForm(Case::Abl, Number::Pl, Gender::M));
    set.add("whole:qui", quiWithCum);
    // The interrogative quis, quid is singular (its plural is that of qui).
    EndingTable quis;
    for (const Ending& e : pronoun(kQuisM, kQuisM, kQuisN))
        if (e.tag.number == Number::Sg) quis.push_back(e);
    set.add("whole:quis", quis);
    // The indefinite quis, qua, quid (after si, nisi, ne, num): the singular, and the neuter plural
    // qua; its other plural forms are those of qui.
    EndingTable quisIndefinite;
    for (const Ending& e : pronoun(kQuisM, kQuaF, kQuaN))
        if (e.tag.number == Number::Sg || e.text == "qua") quisIndefinite.push_back(e);
    set.add("whole:quis, qua, quid", quisIndefinite);
    set.add("whole:aliquis", prefixed(pronoun(kQuisM, kQuaF, kQuaN), "ali"));
    set.add("whole:aliqui", prefixed(pronoun(kQuiM, kQuaF,
                                             {"quod", "cujus", "cui", "quod", "quo", "-", "qua",
                                              "quorum", "quibus", "qua", "quibus", "-"}),
                                     "ali"));
    set.add("whole:siquis", prefixed(quisIndefinite, "si"));
    set.add("whole:numquis", prefixed(quisIndefinite, "num"));
    set.add("whole:ecquis", prefixed(quis, "ec"));
    set.add("whole:nescioquis", prefixed(quis, "nescio"));
    set.add("whole:ecqui", prefixed(qui, "ec"));
    for (const char* suffix : {"cumque", "cunque", "nam", "vis", "libet"}) {
        EndingTable t = suffixed(qui, suffix);
        for (const char* n : {"quid", "quod"}) {
            addForm(t, std::string(n) + suffix, genderedForm(Case::Nom, Number::Sg, Gender::N));
            addForm(t, std::string(n) + suffix, genderedForm(Case::Acc, Number::Sg, Gender::N));
        }
        set.add(std::string("whole:qui") + suffix, std::move(t));
    }
    EndingTable quisnam = suffixed(quis, "nam");
    addForm(quisnam, "quaenam", genderedForm(Case::Nom, Number::Sg, Gender::F));
    set.add("whole:quisnam", std::move(quisnam));
    EndingTable quispiam = suffixed(pronoun(kQuisM, kQuiF, kQuiN), "piam");
    addForm(quispiam, "quidpiam", genderedForm(Case::Nom, Number::Sg, Gender::N));
    addForm(quispiam, "quidpiam", genderedForm(Case::Acc, Number::Sg, Gender::N));
    set.add("whole:quispiam", std::move(quispiam));
    EndingTable quisque = suffixed(pronoun(kQuisM, kQuiF, kQuiN), "que");
    addForm(quisque, "quidque", genderedForm(Case::Nom, Number::Sg, Gender::N));
    addForm(quisque, "quidque", genderedForm(Case::Acc, Number::Sg, Gender::N));
    set.add("whole:quisque", quisque);
    // quisquam, quidquam (quicquam): the singular; its plural is not used.
    EndingTable quisquam;
    for (const Ending& e :
         suffixed(pronoun(kQuisM, kQuisM, {"quid/quic", "cujus", "cui", "quid/quic", "quo", "-"}),
                  "quam"))
        if (e.tag.number == Number::Sg) quisquam.push_back(e);
    addForm(quisquam, "quaequam", genderedForm(Case::Nom, Number::Sg, Gender::F));
    set.add("whole:quisquam", std::move(quisquam));
    EndingTable quisquis;
    for (const char* f : {"quisquis", "quidquid", "quicquid", "quoquo", "quemquem", "cuicui"}) {
        Tag t = genderedForm(Case::Nom, Number::Sg, Gender::M);
        if (f[2] == 'i' && f[3] == 'd') t.gender = Gender::N;
        if (f[1] == 'i' && f[2] == 'c') t.gender = Gender::N;
        if (f[2] == 'o') t.grammaticalCase = Case::Abl;
        if (f[2] == 'e') t.grammaticalCase = Case::Acc;
        if (f[0] == 'c') t.grammaticalCase = Case::Dat;
        addForm(quisquis, f, t);
    }
    set.add("whole:quisquis", quisquis);
    EndingTable quidam = suffixed(qui, "dam");
    for (Ending& e : quidam) {
        if (e.text == "quemdam") e.text = "quendam";
        if (e.text == "quamdam") e.text = "quandam";
        if (e.text == "quorumdam") e.text = "quorundam";
        if (e.text == "quarumdam") e.text = "quarundam";
    }
    addForm(quidam, "quiddam", genderedForm(Case::Nom, Number::Sg, Gender::N));
    addForm(quidam, "quiddam", genderedForm(Case::Acc, Number::Sg, Gender::N));
    set.add("whole:quidam", quidam);
    set.add("whole:nemo",
            personal({"nemo", "neminis/nullius", "nemini", "neminem", "nemine/nullo", "-"}));
    set.add("whole:nihil", personal({"nihil/nil", "nihili", "nihilo", "nihil/nil", "nihilo", "-"}));
    set.add("whole:alius", pronoun({"alius", "alius/alterius", "alii", "alium", "alio", "-", "alii",
                                    "aliorum", "aliis", "alios", "aliis", "-"},
                                   {"alia", "alius/alterius", "alii", "aliam", "alia", "-", "aliae",
                                    "aliarum", "aliis", "alias", "aliis", "-"},
                                   {"aliud", "alius/alterius", "alii", "aliud", "alio", "-", "alia",
                                    "aliorum", "aliis", "alia", "aliis", "-"}));
    const Cells none6 = {"-", "-", "-", "-", "-", "-"};
    auto plural = [&](Cells m, Cells f, Cells n) {
        Cells mm = none6, ff = none6, nn = none6;
        mm.insert(mm.end(), m.begin(), m.end());
        ff.insert(ff.end(), f.begin(), f.end());
        nn.insert(nn.end(), n.begin(), n.end());
        return pronoun(mm, ff, nn);
    };
    set.add("whole:duo", plural({"duo", "duorum/duum", "duobus", "duos/duo", "duobus", "-"},
                                {"duae", "duarum", "duabus", "duas", "duabus", "-"},
                                {"duo", "duorum/duum", "duobus", "duo", "duobus", "-"}));
    set.add("whole:ambo", plural({"ambo", "amborum", "ambobus", "ambos/ambo", "ambobus", "-"},
                                 {"ambae", "ambarum", "ambabus", "ambas", "ambabus", "-"},
                                 {"ambo", "amborum", "ambobus", "ambo", "ambobus", "-"}));
    set.add("whole:tres", plural({"tres", "trium", "tribus", "tres/tris", "tribus", "-"},
                                 {"tres", "trium", "tribus", "tres/tris", "tribus", "-"},
                                 {"tria", "trium", "tribus", "tria", "tribus", "-"}));
    EndingTable uterque = suffixed(pronoun({"uter", "utrius", "utri", "utrum", "utro", "-", "utri",
                                            "utrorum", "utris", "utros", "utris", "-"},
                                           {"utra", "utrius", "utri", "utram", "utra", "-", "utrae",
                                            "utrarum", "utris", "utras", "utris", "-"},
                                           {"utrum", "utrius", "utri", "utrum", "utro", "-", "utra",
                                            "utrorum", "utris", "utra", "utris", "-"}),
                                   "que");
    set.add("whole:uterque", uterque);
}

// Two declined words written as one, form for form in the same case, number and gender:
// unusquisque (unus + quisque), paterfamilias (pater + familias), ususfructus (usus + fructus).
EndingTable pairwise(const EndingTable& first, const EndingTable& second) {
    EndingTable t;
    for (const Ending& a : first)
        for (const Ending& b : second)
            if (a.tag.grammaticalCase == b.tag.grammaticalCase && a.tag.number == b.tag.number &&
                (b.tag.gender == Gender::None || a.tag.gender == b.tag.gender))
                t.push_back({a.text + b.text, a.tag});
    return t;
}

EndingTable stemmed(const TableSet& set, const std::string& stem, const char* table) {
    return prefixed(set.endings(set.id(table)), stem);
}

EndingTable singular(const EndingTable& table) {
    EndingTable t;
    for (const Ending& e : table)
        if (e.tag.number == Number::Sg) t.push_back(e);
    return t;
}

void addCompounds(TableSet& set) {
    set.add("whole:unusquisque", pairwise(singular(stemmed(set, "un", "a12pron")),
                                          singular(set.endings(set.id("whole:quisque")))));
    EndingTable pater = stemmed(set, "pater", "nom");
    append(pater, stemmed(set, "patr", "n3"));
    set.add("whole:paterfamilias", suffixed(pater, "familias"));
    EndingTable usus = stemmed(set, "us", "n4"), fructus = stemmed(set, "fruct", "n4");
    set.add("whole:ususfructus", pairwise(usus, fructus));
    set.add("whole:Pan", caseTable({"Pan", "Panos/Panis", "Pani", "Pana/Panem", "Pane", "Pan"}));
}

void addNouns(TableSet& set) {
    set.add("whole:vis", caseTable({"vis", "vis", "vi", "vim", "vi", "vis", "vires", "virium",
                                    "viribus", "vires/viris", "viribus", "vires"}));
    set.add("whole:bos", caseTable({"bos", "bovis", "bovi", "bovem", "bove", "bos", "boves",
                                    "boum/bovum", "bobus/bubus", "boves", "bobus/bubus", "boves"}));
    EndingTable domus =
        caseTable({"-", "-", "domo", "-", "domo", "-", "-", "domorum", "-", "domos", "-", "-"});
    addForm(domus, "domi", caseForm(Case::Loc, Number::Sg));
    set.add("extra:domus", domus);
    set.add("extra:deus", caseTable({"-", "-", "-", "-", "-", "deus", "di/dii", "deum", "dis/diis",
                                     "-", "dis/diis", "di/dii"}));
    EndingTable rus, humus, meus;
    addForm(meus, "mi", genderedForm(Case::Voc, Number::Sg, Gender::M));
    set.add("extra:meus", meus);
    addForm(rus, "ruri", caseForm(Case::Loc, Number::Sg));
    set.add("extra:rus", rus);
    addForm(humus, "humi", caseForm(Case::Loc, Number::Sg));
    set.add("extra:humus", humus);
    EndingTable milia =
        caseTable({"mille", "mille", "mille", "mille", "mille", "-", "milia/millia",
                   "milium/millium", "milibus/millibus", "milia/millia", "milibus/millibus", "-"});
    set.add("whole:mille", milia);
}

}  // namespace

void addIrregularTables(TableSet& set) {
    const EndingTable s = sum();
    set.add("sum", s);
    set.add("sum.d", withD(s));
    set.add("possum", possum());
    set.add("fero", fero());
    set.add("eo", eo());
    // queo and nequeo conjugate like eo but have no imperative.
    EndingTable withoutImperative;
    for (const Ending& e : eo())
        if (e.tag.mood != Mood::Imp) withoutImperative.push_back(e);
    set.add("eo.noimp", std::move(withoutImperative));
    set.add("volo", volo());
    set.add("nolo", nolo());
    set.add("malo", malo());
    set.add("fio", fio());
    set.add("whole:inquam", inquam());
    set.add("whole:ajo", ajo());
    set.add("whole:aio", ajo());
    set.add("extra:memini", memini());
    set.add("edo.short", edoShort());
    addPronouns(set);
    addNouns(set);
    addCompounds(set);
}

}  // namespace morph
