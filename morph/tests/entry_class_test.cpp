// Reading the headword notation: every entry class, and the oblique stems of the III declension.
#include "morph/entry_class.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "morph/class_names.h"
#include "morph/entry_class.h"
#include "morph/generator.h"

namespace morph {
namespace {

struct ClassCase {
    const char* lat;
    const char* className;
};

void PrintTo(const ClassCase& c, std::ostream* out) { *out << c.lat; }

class EntryClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(EntryClass, IsReadFromTheNotation) {
    const EntryForms forms = readEntry(GetParam().lat);
    // Every class read has a Russian name for the paradigm's heading.
    EXPECT_EQ(russianClassName(forms.className).empty(), !forms.read) << GetParam().lat;
    EXPECT_STREQ(forms.className, GetParam().className) << GetParam().lat;
    EXPECT_EQ(forms.read, std::string_view(GetParam().className) != "unread");
}

INSTANTIATE_TEST_SUITE_P(
    Notations, EntryClass,
    ::testing::Values(
        ClassCase{"aqua, ae f", "noun 1"}, ClassCase{"aqua,ae F", "noun 1"},
        ClassCase{"Aeneas, ae m", "noun 1 Greek"}, ClassCase{"aloe, es f", "noun 1 Greek"},
        ClassCase{"servus, i m", "noun 2"}, ClassCase{"filius, ii m", "noun 2"},
        ClassCase{"ager, agri m", "noun 2 in -er"}, ClassCase{"puer, i m", "noun 2 in -er"},
        ClassCase{"templum, i n", "noun 2 neuter"}, ClassCase{"vulgus, i n", "noun 2 neuter"},
        ClassCase{"rex, regis m", "noun 3"}, ClassCase{"consul, is m", "noun 3"},
        ClassCase{"corpus, oris n", "noun 3 neuter"},
        ClassCase{"mare, is n", "noun 3 i-stem neuter"},
        ClassCase{"animal, alis n", "noun 3 i-stem neuter"},
        ClassCase{"civis, is m, f", "noun 3 mixed"}, ClassCase{"urbs, urbis f", "noun 3 mixed"},
        ClassCase{"turris, is f", "noun 3 pure i-stem"}, ClassCase{"canis, is m, f", "noun 3"},
        ClassCase{"fructus, us m", "noun 4"}, ClassCase{"cornu, us n", "noun 4 neuter"},
        ClassCase{"res, rei f", "noun 5"}, ClassCase{"castra, orum n pl", "noun plural only"},
        ClassCase{"Athenae, arum f pl", "noun plural only"},
        ClassCase{"Alpes, ium f pl", "noun plural only"},
        ClassCase{"fas (indecl.) n", "invariable"}, ClassCase{"ad (c. acc.)", "invariable"},
        ClassCase{"a, ab, abs (c. abl.)", "invariable"}, ClassCase{"atque", "invariable"},
        ClassCase{"bonus, a, um", "adjective 1-2"},
        ClassCase{"pulcher, chra, chrum", "adjective 1-2 in -er"},
        ClassCase{"solus, a, um", "adjective 1-2 pronominal"},
        ClassCase{"alter, era, erum", "adjective 1-2 pronominal"},
        ClassCase{"acer, acris, acre", "adjective 3, three endings"},
        ClassCase{"omnis, e", "adjective 3, two endings"},
        ClassCase{"felix, icis", "adjective 3, one ending"},
        ClassCase{"vetus, eris", "adjective 3, one ending, consonant stem"},
        ClassCase{"melior, ius (compar. от bonus)", "adjective comparative"},
        ClassCase{"citerior, citerius, oris", "adjective comparative"},
        ClassCase{"optimus, a, um (superl. от bonus)", "adjective superlative"},
        ClassCase{"amo, avi, atum, are", "verb 1"}, ClassCase{"moneo, ui, itum, ere", "verb 2"},
        ClassCase{"lego, legi, lectum, ere", "verb 3"},
        ClassCase{"capio, cepi, captum, ere", "verb 3io"},
        ClassCase{"audio, ivi, itum, ire", "verb 4"},
        ClassCase{"hortor, atus sum, ari", "deponent 1"},
        ClassCase{"vereor, itus sum, eri", "deponent 2"},
        ClassCase{"sequor, secutus sum, sequi", "deponent 3"},
        ClassCase{"patior, passus sum, pati", "deponent 3io"},
        ClassCase{"largior, itus sum, iri", "deponent 4"},
        ClassCase{"audeo, ausus sum, ere", "semi-deponent 2"},
        ClassCase{"pluit, pluit, ere", "impersonal 3"},
        ClassCase{"decet, decuit, ere", "impersonal 2"},
        ClassCase{"odi, odisse", "verb with perfect only"},
        ClassCase{"sum, fui, futurus, esse", "irregular sum"},
        ClassCase{"absum, afui, abesse", "irregular sum"},
        ClassCase{"prosum, profui, prodesse", "irregular sum (prod-)"},
        ClassCase{"possum, potui, posse", "irregular possum"},
        ClassCase{"affero, attuli, allatum, afferre", "irregular fero"},
        ClassCase{"redeo, redii, reditum, redire", "irregular eo"},
        ClassCase{"volo, volui, velle", "irregular volo"},
        ClassCase{"fio, factus sum, fieri", "irregular fio"},
        ClassCase{"hic, haec, hoc", "pronoun or irregular word"},
        ClassCase{"inquam, inquit", "pronoun or irregular word"},
        ClassCase{"vis, vis f", "pronoun or irregular word"},
        ClassCase{"bini, ae, a", "adjective plural only"},
        ClassCase{"plerique, pleraeque, pleraque", "adjective plural only"},
        ClassCase{"quantuscumque, quantacumque, quantumcumque", "adjective with -cumque"},
        ClassCase{"Orpheus, ei m", "noun 3 Greek"}, ClassCase{"Dido, us f", "noun 3 Greek"},
        ClassCase{"quivis, quaevis, quodvis (quidvis)", "pronoun or irregular word"},
        ClassCase{"-que", "invariable"}, ClassCase{"dies Solis, diei Solis m", "phrase"},
        ClassCase{"res publica, rei publicae f", "phrase"},
        ClassCase{"tertius decimus, a, um", "phrase"},
        ClassCase{"kyrie eleison", "invariable phrase"},
        ClassCase{"paterfamilias, patrisfamilias m", "pronoun or irregular word"},
        ClassCase{"aevom, i n", "noun 2 neuter"}, ClassCase{"salvos, a, um", "adjective 1-2"},
        ClassCase{"chelys, yos f", "noun 3 Greek"}, ClassCase{"Xerxes, ?", "unread"}),
    // Named by the case's number and headword, so that the test names stay the same from run to
    // run.
    [](const ::testing::TestParamInfo<ClassCase>& info) {
        std::string name = std::to_string(info.index) + "_";
        for (const char* c = info.param.lat; *c && *c != ','; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(Phrase, DeclinesItsHeadWithTheAgreeingWordAndKeepsTheRest) {
    auto formsOf = [](const char* lat, Case c, Number n) {
        std::string text;
        for (const Form& f : generateForms(lat))
            if (f.tag.grammaticalCase == c && f.tag.number == n && f.tag.gender != Gender::F &&
                f.tag.gender != Gender::N)
                text += (text.empty() ? "" : ", ") + f.text;
        return text;
    };
    EXPECT_EQ(formsOf("res publica, rei publicae f", Case::Acc, Number::Sg), "rem publicam");
    EXPECT_EQ(formsOf("res publica, rei publicae f", Case::Gen, Number::Pl), "rerum publicarum");
    EXPECT_EQ(formsOf("dies Solis, diei Solis m", Case::Abl, Number::Sg), "die Solis");
    EXPECT_EQ(formsOf("Jovis dies, Jovis diei m", Case::Dat, Number::Sg), "Jovis diei");
    EXPECT_EQ(formsOf("dies natalis, diei natalis m", Case::Acc, Number::Sg), "diem natalem");
    EXPECT_EQ(formsOf("Spiritus Sanctus, Spiritus Sancti m", Case::Gen, Number::Sg),
              "Spiritus Sancti");
    EXPECT_EQ(formsOf("tertius decimus, a, um", Case::Abl, Number::Sg), "tertio decimo");
}

TEST(ObliqueStem, FollowsTheGenitive) {
    EXPECT_EQ(obliqueStem("rex", "regis", "is"), "reg");
    EXPECT_EQ(obliqueStem("actio", "onis", "is"), "action");
    EXPECT_EQ(obliqueStem("miles", "itis", "is"), "milit");
    EXPECT_EQ(obliqueStem("corpus", "oris", "is"), "corpor");
    EXPECT_EQ(obliqueStem("arbiter", "tri", "i"), "arbitr");
    EXPECT_EQ(obliqueStem("anceps", "cipitis", "is"), "ancipit");
    EXPECT_EQ(obliqueStem("Juppiter", "Jovis", "is"), "Jov");
    EXPECT_EQ(obliqueStem("interrex", "regis", "is"), "interreg");
    EXPECT_EQ(obliqueStem("iter", "itineris", "is"), "itiner");
    const std::vector<Form> consul = generateForms("consul, is m");
    EXPECT_TRUE(std::any_of(consul.begin(), consul.end(),
                            [](const Form& f) { return f.text == "consulibus"; }));
}

}  // namespace
}  // namespace morph
