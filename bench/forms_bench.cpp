// The Latin forms index (morph::Lexicon) side by side with the obvious alternative, a hash map of
// every generated form, on the shipped dictionary (build/data) and on synthetic tables of 10,000,
// 100,000 and 1,000,000 entries: build time and the heap the index holds, and the time to analyse
// one word of real text. Prints Google Benchmark's figures, then a summary with the medians.
//
//   forms_bench [--tables=DIR] [--largest=N] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "morph/entry_class.h"
#include "morph/lexicon.h"
#include "morph/normalize.h"
#include "store/table.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

fs::path tablesDir = SERMOVOX_TABLES_DIR;
size_t largest = 1000000;
std::map<std::string, double> summary;

// Heap in use, in bytes (glibc).
size_t heapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

std::vector<std::string> shippedEntries() {
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> lats;
        for (const char* name : {"ruslat.dbf", "ruslatx.dbf"}) {
            store::Table table(tablesDir);
            table.setName(name);
            table.open();
            const auto lat = table.fieldIndex("LAT");
            for (size_t row = 0; row < table.rowCount(); ++row)
                lats.push_back(table.fieldText(row, *lat));
        }
        return lats;
    }();
    return entries;
}

// count entries made from the shipped ones, each headword given a distinct syllable prefix, so
// that every notation class occurs in its shipped proportion.
std::vector<std::string> syntheticEntries(size_t count) {
    const std::vector<std::string> shipped = shippedEntries();
    const char* const syllables[] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni", "po", "ru",
                                     "sa", "te", "vi", "co", "pu", "ma", "ne", "ri", "so", "tu"};
    std::vector<std::string> result;
    result.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::string prefix;
        for (size_t n = i / shipped.size() + 1; n > 0; n /= 20) prefix += syllables[n % 20];
        result.push_back(prefix + shipped[i % shipped.size()]);
    }
    return result;
}

// The words of the passages in morph/tests/passages.txt.
std::vector<std::string> passageWords() {
    std::vector<std::string> words;
    FILE* f = std::fopen(SERMOVOX_SOURCE_DIR "/morph/tests/passages.txt", "r");
    if (!f) return {"tulit", "castris", "amavisset", "hominum", "erat"};
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        if (line[0] == '#' || line[0] == '\n') continue;
        words.emplace_back(line, std::strcspn(line, " \n"));
    }
    std::fclose(f);
    return words;
}

void build(morph::Lexicon& lexicon, const std::vector<std::string>& entries) {
    for (const std::string& lat : entries) lexicon.add(lat);
    benchmark::DoNotOptimize(lexicon.analyse("rosa"));  // the index is built on the first analysis
}

// ---- ours: the stem index

void indexBuild(benchmark::State& state, const std::vector<std::string>& entries,
                const std::string& key) {
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        morph::Lexicon lexicon;
        build(lexicon, entries);
        heap = heapInUse() - before;
    }
    state.counters["entries"] = double(entries.size());
    state.counters["heap_MB"] = double(heap) / 1e6;
    summary[key + "/heap_MB"] = double(heap) / 1e6;
}

void BM_IndexBuild_Shipped(benchmark::State& state) {
    indexBuild(state, shippedEntries(), "shipped");
}

void BM_IndexBuild_ShippedFromTables(benchmark::State& state) {
    for (auto _ : state) {
        morph::Lexicon lexicon;
        lexicon.addTable(tablesDir / "ruslat.dbf");
        lexicon.addTable(tablesDir / "ruslatx.dbf");
        benchmark::DoNotOptimize(lexicon.analyse("rosa"));
    }
}

void BM_IndexBuild_Synthetic(benchmark::State& state) {
    const std::vector<std::string> entries = syntheticEntries(size_t(state.range(0)));
    indexBuild(state, entries, "synthetic " + std::to_string(state.range(0)));
}

void BM_AnalyseWord(benchmark::State& state) {
    static morph::Lexicon lexicon;
    static bool built = false;
    if (!built) build(lexicon, shippedEntries()), built = true;
    const std::vector<std::string> words = passageWords();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lexicon.analyse(words[i]));
        if (++i == words.size()) i = 0;
    }
    // The median over the words, each timed alone (best of 5).
    std::vector<double> times;
    for (const std::string& w : words) {
        double best = 1e9;
        for (int r = 0; r < 5; ++r) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(lexicon.analyse(w));
            best = std::min(
                best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        }
        times.push_back(best);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    state.counters["median_us"] = times[times.size() / 2];
    summary["analyse/median_us"] = times[times.size() / 2];
}

// ---- the peer: a hash map of every form

struct FullFormIndex {
    std::unordered_map<std::string, std::vector<std::pair<uint32_t, uint16_t>>>
        forms;  // key -> (entry, table)
};

void fullFormBuild(FullFormIndex& index, const std::vector<std::string>& entries) {
    const morph::TableSet& tables = morph::TableSet::shared();
    for (uint32_t e = 0; e < entries.size(); ++e)
        for (const morph::StemUse& use : morph::readEntry(entries[e]).stems)
            for (const morph::Ending& ending : tables.endings(use.table))
                index.forms[morph::matchingKey(use.stem + ending.text)].emplace_back(e, use.table);
}

void BM_FullFormBuild_Shipped(benchmark::State& state) {
    size_t heap = 0, forms = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        FullFormIndex index;
        fullFormBuild(index, shippedEntries());
        heap = heapInUse() - before;
        forms = index.forms.size();
    }
    state.counters["forms"] = double(forms);
    state.counters["heap_MB"] = double(heap) / 1e6;
    summary["fullform/heap_MB"] = double(heap) / 1e6;
}

void BM_FullFormLookup(benchmark::State& state) {
    static FullFormIndex index;
    if (index.forms.empty()) fullFormBuild(index, shippedEntries());
    const std::vector<std::string> words = passageWords();
    size_t i = 0;
    for (auto _ : state) {
        auto it = index.forms.find(morph::matchingKey(words[i]));
        benchmark::DoNotOptimize(it);
        if (++i == words.size()) i = 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--tables=", 9) == 0)
            tablesDir = argv[i] + 9;
        else if (std::strncmp(argv[i], "--largest=", 10) == 0)
            largest = std::stoul(argv[i] + 10);
        else
            rest.push_back(argv[i]);
    }
    if (!fs::exists(tablesDir / "ruslat.dbf")) {
        std::fprintf(stderr, "forms_bench: no ruslat.dbf in %s (build the tables target)\n",
                     tablesDir.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("IndexBuild/shipped", BM_IndexBuild_Shipped)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IndexBuild/shipped_with_reading_tables",
                                 BM_IndexBuild_ShippedFromTables)
        ->Unit(benchmark::kMillisecond);
    auto* synthetic = benchmark::RegisterBenchmark("IndexBuild/synthetic", BM_IndexBuild_Synthetic);
    for (size_t n = 10000; n <= largest; n *= 10) synthetic->Arg(int64_t(n));
    synthetic->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::RegisterBenchmark("Analyse/word", BM_AnalyseWord)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FullFormPeer/build_shipped", BM_FullFormBuild_Shipped)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("FullFormPeer/lookup_word", BM_FullFormLookup)
        ->Unit(benchmark::kMicrosecond);
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nsummary:\n");
    for (const auto& [key, value] : summary) std::printf("  %-28s %10.2f\n", key.c_str(), value);
    return 0;
}
