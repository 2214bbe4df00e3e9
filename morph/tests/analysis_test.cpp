// Analysing written words over a small lexicon: the hard cases of real texts (syncopated perfects,
// enclitics, u for v and i for j, both spellings of a prefix, irregular comparison), and the
// entries that are not read but still found by their headword.
#include <gtest/gtest.h>

#include "morph/lexicon.h"
#include "store/cp1251.h"

namespace morph {
namespace {

const char* const kEntries[] = {"fero, tuli, latum, ferre",
                                "castra, orum n pl",
                                "amo, avi, atum, are",
                                "homo, inis m",
                                "sum, fui, futurus, esse",
                                "senatus, us m",
                                "video, vidi, visum, ere",
                                "virtus, utis f",
                                "jubeo, jussi, jussum, ere",
                                "is, ea, id",
                                "affero, attuli, allatum, afferre",
                                "colloco, avi, atum, are",
                                "illustris, e",
                                "nosco, novi, notum, ere",
                                "bonus, a, um",
                                "malus, a, um",
                                "audio, ivi, itum, ire",
                                "rosa, ae f",
                                "Roma, ae f",
                                "hic, haec, hoc",
                                "caveo, cavi, cautum, ere",
                                "curvo, avi, atum, are",
                                "furo, -, -, ere",
                                "Juppiter, Jovis m",
                                "iter, itineris n",
                                "vis, vis f",
                                "bos, bovis m, f",
                                "aspicio, aspexi, aspectum, ere",
                                "edo, edi, esum, ere (esse)",
                                "res publica, rei publicae f",
                                "neque",
                                "capio, cepi, captum, ere",
                                "hortor, atus sum, ari",
                                "eo, ivi (ii), itum, ire",
                                "redeo, redii, reditum, redire",
                                "possum, potui, posse",
                                "prosum, profui, prodesse",
                                "volo, volui, velle",
                                "nolo, nolui, nolle",
                                "fio, factus sum, fieri",
                                "deus, i m",
                                "domus, us f",
                                "dico, dixi, dictum, ere",
                                "Athenae, arum f pl",
                                "Corinthus, i f",
                                "Sulla, ae m"};

class Analysis : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        lexicon_ = new Lexicon;
        for (const char* lat : kEntries) lexicon_->add(store::cp1251::fromUtf8(lat));
    }
    static void TearDownTestSuite() { delete lexicon_; }
    // The grammar the word has for the entry, in UTF-8; "-" when the entry is not among its
    // readings.
    static std::string grammar(const char* word, const char* lat) {
        for (const morph::Analysis& a : lexicon_->analyse(word))
            if (a.lat == store::cp1251::fromUtf8(lat)) return store::cp1251::toUtf8(a.grammar);
        return "-";
    }
    static Lexicon* lexicon_;
};
Lexicon* Analysis::lexicon_ = nullptr;

struct HardCase {
    const char* word;
    const char* lat;
    const char* reading;  // one of the readings, in full
};

TEST_F(Analysis, HardCasesOfRealTexts) {
    const HardCase cases[] = {
        {"tulit", "fero, tuli, latum, ferre", "3 л. ед. ч. перф. действ. изъяв."},
        {"castris", "castra, orum n pl", "абл. мн. ч."},
        {"amavisset", "amo, avi, atum, are", "3 л. ед. ч. плюсквамперф. действ. сослаг."},
        {"hominum", "homo, inis m", "род. п. мн. ч."},
        {"erat", "sum, fui, futurus, esse", "3 л. ед. ч. имперф. действ. изъяв."},
        {"senatusque", "senatus, us m", "род. п. ед. ч."},
        {"videsne", "video, vidi, visum, ere", "2 л. ед. ч. наст. действ. изъяв."},
        {"uirtute", "virtus, utis f", "абл. ед. ч."},
        {"VIRTVTEM", "virtus, utis f", "вин. п. ед. ч."},
        {"iussit", "jubeo, jussi, jussum, ere", "3 л. ед. ч. перф. действ. изъяв."},
        {"eius", "is, ea, id", "род. п. ед. ч. м., ж., ср. р."},
        {"adfert", "affero, attuli, allatum, afferre", "3 л. ед. ч. наст. действ. изъяв."},
        {"affert", "affero, attuli, allatum, afferre", "3 л. ед. ч. наст. действ. изъяв."},
        {"conloco", "colloco, avi, atum, are", "1 л. ед. ч. наст. действ. изъяв."},
        {"adspicit", "aspicio, aspexi, aspectum, ere", "3 л. ед. ч. наст. действ. изъяв."},
        {"inlustris", "illustris, e", "род. п. ед. ч. м., ж., ср. р."},
        {"amarunt", "amo, avi, atum, are", "3 л. мн. ч. перф. действ. изъяв."},
        {"amasti", "amo, avi, atum, are", "2 л. ед. ч. перф. действ. изъяв."},
        {"amassem", "amo, avi, atum, are", "1 л. ед. ч. плюсквамперф. действ. сослаг."},
        {"norunt", "nosco, novi, notum, ere", "3 л. мн. ч. перф. действ. изъяв."},
        {"nosse", "nosco, novi, notum, ere", "инфинитив перф. действ."},
        {"audisti", "audio, ivi, itum, ire", "2 л. ед. ч. перф. действ. изъяв."},
        {"audiit", "audio, ivi, itum, ire", "3 л. ед. ч. перф. действ. изъяв."},
        {"amavere", "amo, avi, atum, are", "3 л. мн. ч. перф. действ. изъяв."},
        {"amabare", "amo, avi, atum, are", "2 л. ед. ч. имперф. страд. изъяв."},
        {"melior", "bonus, a, um", "им. п. ед. ч. м., ж. р. сравн. ст."},
        {"optimus", "bonus, a, um", "им. п. ед. ч. м. р. превосх. ст."},
        {"pessimus", "malus, a, um", "им. п. ед. ч. м. р. превосх. ст."},
        {"optime", "bonus, a, um", "наречие превосх. ст."},
        {"bene", "bonus, a, um", "наречие"},
        {"Romae", "Roma, ae f", "род. п. ед. ч."},
        {"huius", "hic, haec, hoc", "род. п. ед. ч. м., ж., ср. р."},
        {"cepisti", "capio, cepi, captum, ere", "2 л. ед. ч. перф. действ. изъяв."},
        {"capiendi", "capio, cepi, captum, ere", "герундий род. п."},
        {"captum", "capio, cepi, captum, ere", "супин I"},
        {"hortatus", "hortor, atus sum, ari", "причастие перф. им. п. ед. ч. м. р."},
        {"hortaris", "hortor, atus sum, ari", "2 л. ед. ч. наст. изъяв."},
        {"redit", "redeo, redii, reditum, redire", "3 л. ед. ч. наст. действ. изъяв."},
        {"redisset", "redeo, redii, reditum, redire", "3 л. ед. ч. плюсквамперф. действ. сослаг."},
        {"ibant", "eo, ivi (ii), itum, ire", "3 л. мн. ч. имперф. действ. изъяв."},
        {"potuisset", "possum, potui, posse", "3 л. ед. ч. плюсквамперф. действ. сослаг."},
        {"prodest", "prosum, profui, prodesse", "3 л. ед. ч. наст. действ. изъяв."},
        {"vult", "volo, volui, velle", "3 л. ед. ч. наст. действ. изъяв."},
        {"noli", "nolo, nolui, nolle", "2 л. ед. ч. наст. действ. повелит."},
        {"fieri", "fio, factus sum, fieri", "инфинитив наст."},
        {"factus", "fio, factus sum, fieri", "причастие перф. страд. им. п. ед. ч. м. р."},
        {"dis", "deus, i m", "дат. п. мн. ч."},
        {"domi", "domus, us f", "местн. п. ед. ч."},
        {"Iovis", "Juppiter, Jovis m", "род. п. ед. ч."},
        {"itineribus", "iter, itineris n", "дат. п. мн. ч."},
        {"vim", "vis, vis f", "вин. п. ед. ч."},
        {"viribus", "vis, vis f", "абл. мн. ч."},
        {"bobus", "bos, bovis m, f", "дат. п. мн. ч."},
        {"Romae", "Roma, ae f", "местн. п. ед. ч."},
        {"Athenis", "Athenae, arum f pl", "местн. п. мн. ч."},
        {"Corinthi", "Corinthus, i f", "местн. п. ед. ч."},
        {"dic", "dico, dixi, dictum, ere", "2 л. ед. ч. наст. действ. повелит."},
        {"neque", "neque", "неизм."},
    };
    for (const HardCase& c : cases) {
        const std::string readings = grammar(c.word, c.lat);
        EXPECT_NE(("; " + readings + ";").find("; " + std::string(c.reading) + ";"),
                  std::string::npos)
            << c.word << " -> " << c.lat << ": " << readings;
    }
}

TEST_F(Analysis, PersonalNamesHaveNoLocative) {
    EXPECT_EQ(grammar("Sullae", "Sulla, ae m"),
              "род. п. ед. ч.; дат. п. ед. ч.; им. п. мн. ч.; зв. п. мн. ч.");
}

TEST_F(Analysis, EncliticIsTakenOffOnlyWhenTheWordIsNotFoundWhole) {
    EXPECT_EQ(grammar("neque", "neque"), "неизм.");
    EXPECT_EQ(lexicon_->analyse("neque").size(), 1u);
}

TEST_F(Analysis, UnknownWordsAndNonWordsHaveNoReading) {
    EXPECT_TRUE(lexicon_->analyse("xyzzy").empty());
    EXPECT_TRUE(lexicon_->analyse("").empty());
    EXPECT_TRUE(lexicon_->analyse("ama-re").empty());
    EXPECT_TRUE(lexicon_->analyse(store::cp1251::fromUtf8("вода")).empty());
}

TEST_F(Analysis, ShortFormsOfEdoGiveWayToSum) {
    EXPECT_EQ(grammar("est", "edo, edi, esum, ere (esse)"), "-");
    EXPECT_EQ(grammar("est", "sum, fui, futurus, esse"), "3 л. ед. ч. наст. действ. изъяв.");
    EXPECT_EQ(grammar("edit", "edo, edi, esum, ere (esse)"),
              "3 л. ед. ч. наст. действ. изъяв.; 3 л. ед. ч. перф. действ. изъяв.");
    const std::vector<std::string> lines = lexicon_->paradigm("edo, edi, esum, ere (esse)");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("edit, est") != std::string::npos;
    }));
}

TEST_F(Analysis, VerbWithoutSupineHasNoFirstOrSecondPersonPassive) {
    EXPECT_EQ(grammar("furor", "furo, -, -, ere"), "-");
    EXPECT_EQ(grammar("furitur", "furo, -, -, ere"), "3 л. ед. ч. наст. страд. изъяв.");
    EXPECT_EQ(grammar("furunt", "furo, -, -, ere"), "3 л. мн. ч. наст. действ. изъяв.");
}

TEST_F(Analysis, PerfectWithVOfTheRootHasNoShortForms) {
    EXPECT_EQ(grammar("cavisti", "caveo, cavi, cautum, ere"), "2 л. ед. ч. перф. действ. изъяв.");
    EXPECT_EQ(grammar("casti", "caveo, cavi, cautum, ere"), "-");
    EXPECT_EQ(grammar("curvasti", "curvo, avi, atum, are"), "2 л. ед. ч. перф. действ. изъяв.");
}

TEST(Lexicon, UnreadEntryIsFoundByItsHeadwordAndListed) {
    Lexicon lexicon;
    lexicon.add("rosa, ae f");
    lexicon.add("Xerxes, ?");
    ASSERT_EQ(lexicon.analyse("Xerxes").size(), 1u);
    EXPECT_EQ(store::cp1251::toUtf8(lexicon.analyse("Xerxes")[0].grammar), "заглавное слово");
    EXPECT_TRUE(lexicon.analyse("Xerxis").empty());
    EXPECT_EQ(lexicon.unreadEntries(), std::vector<std::string>{"Xerxes, ?"});
}

TEST_F(Analysis, PhraseIsNotAnalysedWordByWord) {
    EXPECT_EQ(grammar("publicae", "res publica, rei publicae f"), "-");
    EXPECT_TRUE(lexicon_->contains("res publica, rei publicae f"));
    const std::vector<std::string> lines = lexicon_->paradigm("res publica, rei publicae f");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("rerum publicarum") != std::string::npos;
    }));
}

TEST(Lexicon, AddedEntryIsAnalysedAfterTheIndexWasBuilt) {
    Lexicon lexicon;
    lexicon.add("rosa, ae f");
    lexicon.prepare();  // built ahead, as the reading thread does
    EXPECT_EQ(lexicon.analyse("rosam").size(), 1u);
    EXPECT_TRUE(lexicon.analyse("servum").empty());
    lexicon.add("servus, i m");
    lexicon.add("servus, i m");
    ASSERT_EQ(lexicon.analyse("servum").size(), 1u);
    EXPECT_EQ(lexicon.entryCount(), 2u);
}

TEST(Lexicon, ParadigmOfAnUnknownEntryIsEmpty) {
    Lexicon lexicon;
    lexicon.add("rosa, ae f");
    EXPECT_TRUE(lexicon.paradigm("rosa, ae m").empty());
    const std::vector<std::string> lines = lexicon.paradigm("rosa, ae f");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "rosa, ae f");
    EXPECT_EQ(store::cp1251::toUtf8(lines[1]), "существительное I склонения");
}

}  // namespace
}  // namespace morph
