// The analyser on real classical prose and verse (passages.txt: Caesar, Cicero, Sallust, Livy,
// Vergil, Ovid, Catullus, Horace, Seneca) over the shipped dictionary built into build/data: at
// least 98 % of the words whose lemma has an entry lead to it, and at most 15 % of all returned
// (word, entry) pairs are wrong readings. An entry is taken to be the lemma when the first word of
// its headword is the lemma given in the file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "morph/lexicon.h"
#include "morph/normalize.h"
#include "store/cp1251.h"
#include "store/table.h"

namespace morph {
namespace {

struct PassageWord {
    std::string word;
    std::vector<std::string> lemmas;  // matching keys
};

std::vector<PassageWord> readPassages() {
    std::ifstream in(std::string(SERMOVOX_SOURCE_DIR) + "/morph/tests/passages.txt");
    std::vector<PassageWord> result;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        PassageWord w;
        std::string lemmas;
        fields >> w.word >> lemmas;
        for (size_t start = 0;;) {
            const size_t bar = lemmas.find('|', start);
            w.lemmas.push_back(
                matchingKey(lemmas.substr(start, bar == std::string::npos ? bar : bar - start)));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        result.push_back(std::move(w));
    }
    return result;
}

// The matching key of the first word of a headword: "a, ab, abs (c. abl.)" -> "a".
std::string lemmaKey(const std::string& lat) {
    const size_t end = lat.find_first_of(", (");
    return matchingKey(lat.substr(0, end));
}

TEST(Passages, ShippedDictionaryLeadsToTheLemmaOfRealTexts) {
    const std::filesystem::path tables = SERMOVOX_TABLES_DIR;
    if (!std::filesystem::exists(tables / "ruslat.dbf")) GTEST_SKIP() << "build the tables first";
    Lexicon lexicon;
    lexicon.addTable(tables / "ruslat.dbf");
    lexicon.addTable(tables / "ruslatx.dbf");
    std::set<std::string> lemmasWithEntry;
    store::Table table(tables);
    table.setName("ruslat.dbf");
    table.open();
    for (size_t row = 0; row < table.rowCount(); ++row)
        lemmasWithEntry.insert(lemmaKey(table.fieldText(row, *table.fieldIndex("LAT"))));

    const std::vector<PassageWord> passages = readPassages();
    ASSERT_FALSE(passages.empty());
    size_t counted = 0, led = 0, pairs = 0, wrong = 0;
    std::string misses;
    for (const PassageWord& w : passages) {
        auto isLemma = [&](const std::string& lat) {
            return std::find(w.lemmas.begin(), w.lemmas.end(), lemmaKey(lat)) != w.lemmas.end();
        };
        const bool hasEntry =
            std::any_of(w.lemmas.begin(), w.lemmas.end(),
                        [&](const std::string& l) { return lemmasWithEntry.contains(l); });
        const std::vector<Analysis> analyses = lexicon.analyse(w.word);
        for (const Analysis& a : analyses) {
            ++pairs;
            if (!isLemma(a.lat)) ++wrong;
        }
        if (!hasEntry) continue;
        ++counted;
        if (std::any_of(analyses.begin(), analyses.end(),
                        [&](const Analysis& a) { return isLemma(a.lat); }))
            ++led;
        else
            misses += " " + w.word;
    }
    ASSERT_GT(counted, 300u);
    EXPECT_GE(led * 100, counted * 98)
        << led << " of " << counted << " lead to the lemma; missed:" << misses;
    EXPECT_LE(wrong * 100, pairs * 15) << wrong << " of " << pairs << " pairs are wrong readings";
    std::cout << "[ passages ] " << led << " of " << counted << " words lead to the lemma; "
              << wrong << " of " << pairs << " pairs are wrong readings\n";
}

}  // namespace
}  // namespace morph
