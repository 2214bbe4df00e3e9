// The textbook's paradigm tables as the oracle of the generator: every Latin form in a table cell
// must be generated for the entry of its column (or its row). Capitals inside a word mark long
// vowels there and are lowered; endings written alone ("-Is") and the words "a", "um" of
// "amandus, a, um" are not forms. And the other way round: every generated form of an entry is
// analysed back to that entry with the grammar it was generated with.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "morph/generator.h"
#include "morph/lexicon.h"
#include "morph/normalize.h"
#include "morph/notation.h"
#include "store/cp1251.h"

namespace morph {
namespace {

struct OracleTable {
    const char* file;
    const char* firstRow;                       // a piece of the table's first data row
    std::vector<std::string> columns;           // entries of each data column, '|' between several
    std::map<std::string, std::string> rows{};  // or the entry of a row by its first cell
};

const char* const kAmo = "amo, avi, atum, are";
const char* const kMoneo = "moneo, ui, itum, ere";
const char* const kLego = "lego, legi, lectum, ere";
const char* const kCapio = "capio, cepi, captum, ere";
const char* const kAudio = "audio, ivi, itum, ire";
const char* const kSum = "sum, fui, futurus, esse";
const std::vector<std::string> kFive = {kAmo, kMoneo, kLego, kCapio, kAudio};
const std::vector<std::string> kFour = {kAmo, kMoneo, kLego, kAudio};
const std::map<std::string, std::string> kByVerb = {
    {"amo", kAmo}, {"moneo", kMoneo}, {"lego", kLego}, {"capio", kCapio}, {"audio", kAudio}};

std::vector<std::string> times(const std::string& lat, int n) {
    return std::vector<std::string>(n, lat);
}

const OracleTable kTables[] = {
    {"12-noun.txt", "¦ Nom.  ¦ rosa      ¦", times("rosa, ae f", 2)},
    {"12-noun.txt",
     "¦ Nom.  ¦ servus    ¦",
     {"servus, i m", "servus, i m", "templum, i n", "templum, i n"}},
    {"12-noun.txt",
     "¦ Nom.  ¦ puer   ¦",
     {"puer, i m", "puer, i m", "ager, agri m", "ager, agri m", "vir, viri m", "vir, viri m"}},
    {"12-noun.txt", "¦ Nom. sg. ¦ cOnsul", {"consul, ulis m", "lex, legis f", "corpus, oris n"}},
    {"12-noun.txt", "¦ Nom. sg. ¦ turris", {"turris, is f", "mare, is n", "animal, alis n"}},
    {"12-noun.txt", "¦ Nom. sg. ¦ cIvis", {"civis, is m, f", "nubes, is f", "urbs, urbis f"}},
    {"12-noun.txt",
     "¦ Nom.  ¦ frUctus   ¦",
     {"fructus, us m", "fructus, us m", "cornu, us n", "cornu, us n"}},
    {"12-noun.txt", "¦ Nom.  ¦ domus ", times("domus, us f", 2)},
    {"12-noun.txt",
     "¦ Nom.  ¦ diEs      ¦",
     {"dies, ei m, f", "dies, ei m, f", "res, rei f", "res, rei f"}},
    {"01-adjective.txt", "¦ Nom.  ¦ bonus ¦", times("bonus, a, um", 6)},
    {"01-adjective.txt",
     "¦ Nom.  ¦ lIber   ¦",
     {"liber, era, erum", "liber, era, erum", "pulcher, chra, chrum", "pulcher, chra, chrum"}},
    {"01-adjective.txt", "¦ Nom.  ¦ fortis ", times("fortis, e", 4)},
    {"01-adjective.txt", "¦ Nom.  ¦ fElIx ", times("felix, icis", 4)},
    {"01-adjective.txt", "¦ Nom.  ¦ vetus ", times("vetus, eris", 4)},
    {"01-adjective.txt", "¦ Nom.  ¦ longior ", times("longus, a, um", 4)},
    {"01-adjective.txt",
     "¦ bonus (хороший)",
     {"", ""},
     {{"bonus", "bonus, a, um"},
      {"malus", "malus, a, um"},
      {"magnus", "magnus, a, um"},
      {"parvus", "parvus, a, um"},
      {"dives", "dives, itis"}}},
    {"04-numeral.txt",
     "¦ Nom.  ¦ duo        ¦",
     {"duo, ae, o", "duo, ae, o", "duo, ae, o", "tres, tria", "tres, tria"}},
    {"04-numeral.txt", "¦ Nom.  ¦ mIlle ", times("mille", 2)},
    {"06-pronoun.txt",
     "¦ Nom.  ¦ ego  ¦",
     {"ego, mei", "tu, tui", "nos, nostri (nostrum)", "vos, vestrum (vestri)", "se, sui"}},
    {"06-pronoun.txt", "¦ Nom.  ¦ hic ", times("hic, haec, hoc", 6)},
    {"06-pronoun.txt", "¦ Nom.  ¦ ille ", times("ille, illa, illud", 6)},
    {"06-pronoun.txt", "¦ Nom.  ¦ is   ¦", times("is, ea, id", 6)},
    {"06-pronoun.txt", "¦ Nom.  ¦ idem ", times("idem, eadem, idem", 6)},
    {"06-pronoun.txt", "¦ Nom.  ¦ ipse ", times("ipse, ipsa, ipsum", 6)},
    {"06-pronoun.txt", "¦ Nom.  ¦ quI ", times("qui, quae, quod", 6)},
    {"06-pronoun.txt", "¦ Nom.  ¦ quis ", times("quis, quid", 2)},
    {"06-pronoun.txt",
     "¦ Nom.  ¦ nEmO ",
     {"nemo, neminis m, f", "nihil (indecl.) n|nullus, a, um|res, rei f"}},
    {"06-pronoun.txt", "¦ Nom.  ¦ sOlus ", times("solus, a, um", 3)},
    {"13-verb.txt", "¦ 1 ед. ¦ amO     ¦ moneO", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amor    ¦", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amAbam ", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amAbar ", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amAbO ", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amAbor ", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amem ", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amer ", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amArem ", kFive},
    {"13-verb.txt", "¦ 1 ед. ¦ amArer ", kFive},
    {"13-verb.txt", "¦ 2 ед.    ¦ amA ", kFive},
    {"13-verb.txt", "¦ amO    ¦ amAre ", {"", "", ""}, kByVerb},
    {"13-verb.txt", "¦ Nom.  ¦ amAns ", times(kAmo, 4)},
    {"13-verb.txt", "¦ Nom. (inf.) ¦ amAre", kFive},
    {"13-verb.txt", "¦ amO    ¦ amandus", {"", ""}, kByVerb},
    {"13-verb.txt", "¦ 1 ед. ¦ amAvI ", kFour},
    {"13-verb.txt", "¦ 1 ед. ¦ amAveram ", kFour},
    {"13-verb.txt", "¦ 1 ед. ¦ amAverO ", kFour},
    {"13-verb.txt", "¦ 1 ед. ¦ amAverim ", kFour},
    {"13-verb.txt", "¦ 1 ед. ¦ amAvissem ", kFour},
    {"13-verb.txt", "¦ amAvistI  ¦ amAstI",
     times(std::string(kAmo) + "|" + kAudio + "|deleo, evi, etum, ere|nosco, novi, notum, ere", 3)},
    {"13-verb.txt", "¦ amO    ¦ amAtum ", {"", "", "", ""}, kByVerb},
    {"13-verb.txt", "¦ 1 ед. ¦ sum   ¦ eram ", times(kSum, 5)},
    {"13-verb.txt", "¦ praesEns  ¦ amAre ", times(kAmo, 2)},
    {"13-verb.txt", "¦ praes. ind.  ¦ hortor", {std::string("hortor, atus sum, ari|") + kSum, ""}},
    {"13-verb.txt", "¦ 1 ед. ¦ sum    ¦ eram   ¦ erO", times(kSum, 6)},
    {"13-verb.txt", "¦ 1 ед. ¦ sim ", times(kSum, 4)},
    {"13-verb.txt", "¦ 1 ед. ¦ possum ", times("possum, potui, posse", 5)},
    {"13-verb.txt", "¦ 1 ед. ¦ ferO ", times("fero, tuli, latum, ferre", 4)},
    {"13-verb.txt",
     "¦ afferO ",
     {"", "", ""},
     {{"affero", "affero, attuli, allatum, afferre"},
      {"aufero", "aufero, abstuli, ablatum, auferre"},
      {"confero", "confero, contuli, collatum, conferre"},
      {"differo", "differo, distuli, dilatum, differre"},
      {"effero", "effero, extuli, elatum, efferre"},
      {"infero", "infero, intuli, illatum, inferre"},
      {"offero", "offero, obtuli, oblatum, offerre"},
      {"refero", "refero, rettuli, relatum, referre"},
      {"transfero", "transfero, transtuli, translatum, transferre"}}},
    {"13-verb.txt",
     "¦ 1 ед. ¦ volO ",
     {"volo, volui, velle", "nolo, nolui, nolle|volo, volui, velle|non", "malo, malui, malle",
      "volo, volui, velle", "nolo, nolui, nolle", "malo, malui, malle"}},
    {"13-verb.txt", "¦ 1 ед. ¦ eO ", times("eo, ivi (ii), itum, ire", 6)},
    {"13-verb.txt", "¦ 1 ед. ¦ fIO ", times("fio, factus sum, fieri", 5)},
};

std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    const std::string bar = "¦";
    size_t start = line.find(bar);
    while (start != std::string::npos) {
        const size_t next = line.find(bar, start + bar.size());
        if (next == std::string::npos) break;
        cells.push_back(line.substr(start + bar.size(), next - start - bar.size()));
        start = next;
    }
    return cells;
}

// The Latin words of a cell as matching keys, without endings written alone.
std::vector<std::string> formsOf(const std::string& cell) {
    std::vector<std::string> result;
    size_t i = 0;
    while (i < cell.size()) {
        if (!std::isalpha(static_cast<unsigned char>(cell[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < cell.size() && std::isalpha(static_cast<unsigned char>(cell[end]))) ++end;
        const bool ending = i > 0 && cell[i - 1] == '-';
        const std::string word = matchingKey(cell.substr(i, end - i));
        if (!ending && word != "a" && word != "um") result.push_back(word);
        i = end;
    }
    return result;
}

std::set<std::string> generatedKeys(const std::string& lats) {
    std::set<std::string> keys;
    size_t start = 0;
    while (true) {
        const size_t bar = lats.find('|', start);
        const std::string lat = lats.substr(start, bar == std::string::npos ? bar : bar - start);
        if (lat.find(',') == std::string::npos && lat.find(' ') == std::string::npos)
            keys.insert(lat);
        for (const Form& f : generateForms(store::cp1251::fromUtf8(lat)))
            for (const std::string& word : words(f.text)) keys.insert(matchingKey(word));
        if (bar == std::string::npos) return keys;
        start = bar + 1;
    }
}

TEST(Textbook, EveryFormOfItsParadigmTablesIsGenerated) {
    for (const OracleTable& table : kTables) {
        std::ifstream in(std::string(SERMOVOX_SOURCE_DIR) + "/data/textbook/" + table.file);
        ASSERT_TRUE(in) << table.file;
        std::string line;
        int number = 0;
        bool inside = false;
        int checked = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!inside && line.find(table.firstRow) == std::string::npos) continue;
            inside = true;
            const size_t first = line.find_first_not_of(' ');
            if (first == std::string::npos || line.compare(first, 1, "L") == 0) break;
            const std::vector<std::string> cells = cellsOf(line);
            if (cells.size() != table.columns.size() + 1) continue;  // a section row or a rule
            std::string rowEntry;
            if (!table.rows.empty()) {
                const std::vector<std::string> head = formsOf(cells[0]);
                if (head.empty() || !table.rows.contains(head[0])) continue;
                rowEntry = table.rows.at(head[0]);
            }
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const std::string lats = rowEntry.empty() ? table.columns[c] : rowEntry;
                if (lats.empty()) continue;
                const std::set<std::string> keys = generatedKeys(lats);
                for (const std::string& form : formsOf(cells[c + 1])) {
                    ++checked;
                    EXPECT_TRUE(keys.contains(form)) << table.file << ":" << number << ": " << form
                                                     << " is not a form of " << lats;
                }
            }
        }
        EXPECT_GT(checked, 0) << table.file << ": no forms in a table beginning with "
                              << table.firstRow;
    }
}

// A description without its genders, so that a reading of one gender meets the joined reading
// of several ("м. р." in "м., ж. р.").
std::string withoutGenders(std::string text) {
    for (const char* g : {"м., ", "ж., ", " м. р.", " ж. р.", " ср. р."}) {
        const std::string name = store::cp1251::fromUtf8(g);
        for (size_t at; (at = text.find(name)) != std::string::npos;) text.erase(at, name.size());
    }
    return text;
}

bool hasReading(const std::string& grammar, const std::string& description) {
    size_t start = 0;
    while (true) {
        const size_t end = grammar.find("; ", start);
        if (withoutGenders(grammar.substr(start, end - start)) == withoutGenders(description))
            return true;
        if (end == std::string::npos) return false;
        start = end + 2;
    }
}

TEST(Textbook, GeneratedFormsAreAnalysedBackWithTheirGrammar) {
    const char* const entries[] = {kAmo,
                                   kMoneo,
                                   kLego,
                                   kCapio,
                                   kAudio,
                                   kSum,
                                   "rosa, ae f",
                                   "rex, regis m",
                                   "mare, is n",
                                   "fructus, us m",
                                   "res, rei f",
                                   "acer, acris, acre",
                                   "felix, icis",
                                   "hortor, atus sum, ari",
                                   "fero, tuli, latum, ferre",
                                   "hic, haec, hoc",
                                   "qui, quae, quod"};
    Lexicon lexicon;
    for (const char* lat : entries) lexicon.add(store::cp1251::fromUtf8(lat));
    for (const char* utf8 : entries) {
        const std::string lat = store::cp1251::fromUtf8(utf8);
        for (const Form& form : generateForms(lat)) {
            if (form.text.find(' ') != std::string::npos) continue;  // "amatus sum": two words
            bool found = false;
            for (const Analysis& a : lexicon.analyse(form.text))
                found = found || (a.lat == lat && hasReading(a.grammar, describe(form.tag)));
            EXPECT_TRUE(found) << utf8 << ": " << form.text << " "
                               << store::cp1251::toUtf8(describe(form.tag));
        }
    }
}

}  // namespace
}  // namespace morph
