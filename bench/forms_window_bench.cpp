// What the Latin forms add to the main window's work, on the shipped tables, side by side with the
// work the window does anyway:
//   - a Latin key phrase that finds nothing: the search statement as it always ran (the peer), the
//     look-up of the word's forms, and the look-up with the statement of the entries it found; the
//     readings the forms window shows for the word, with the Russian of their entries;
//   - a move to another row of the grid while the forms window is shown: the row's text as the grid
//     reads it (the peer), the paradigm of the row's entry, and the same shown and painted in the
//     forms window (offscreen);
//   - reading the shipped table into the index, once per run of the program (beside start-up).
//
//   forms_window_bench [--tables=DIR] [Google Benchmark flags]     (DIR: the shipped tables,
//   build/data)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "forms/forms_index.h"
#include "search/entries_statement.h"
#include "search/statements.h"
#include "store/query.h"

namespace {

std::filesystem::path tables = SERMOVOX_SHIPPED_TABLES;

// Inflected forms of common words of every part of speech, none of them a headword.
const std::vector<std::string> kForms = {
    "aquarum",   "amavisset", "temporibus", "rebus",     "dixit", "urbem",   "bonorum", "esset",
    "militibus", "fecerunt",  "maiorem",    "legeretur", "eorum", "manibus", "dicendi"};

const std::string& formAt(size_t i) { return kForms[i % kForms.size()]; }

forms::Index& readyIndex() {
    static forms::Index index(tables);
    static bool ready = (index.contains(""), true);
    (void)ready;
    return index;
}

std::vector<std::string> entriesOf(forms::Index& index, const std::string& word) {
    std::vector<std::string> lats;
    for (const forms::Reading& r : index.analyse(word))
        if (std::find(lats.begin(), lats.end(), r.lat) == lats.end()) lats.push_back(r.lat);
    return lats;
}

void KeyPhraseSearch(benchmark::State& state) {
    store::Query query(tables);
    size_t i = 0, rows = 0;
    for (auto _ : state) {
        query.setText(search::buildSearch(formAt(i++), "ruslat", "lat", "rus").statement);
        query.open();
        rows += query.recordCount();
        query.close();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

void FormsLookUp(benchmark::State& state) {
    forms::Index& index = readyIndex();
    size_t i = 0, entries = 0;
    for (auto _ : state) {
        std::vector<std::string> lats = entriesOf(index, formAt(i++));
        entries += lats.size();
        if (!lats.empty()) benchmark::DoNotOptimize(search::entriesStatement(lats));
    }
    state.counters["entries"] =
        benchmark::Counter(double(entries), benchmark::Counter::kAvgIterations);
}

void FormsLookUpAndEntriesStatement(benchmark::State& state) {
    forms::Index& index = readyIndex();
    store::Query query(tables);
    size_t i = 0, rows = 0;
    for (auto _ : state) {
        std::vector<std::string> lats = entriesOf(index, formAt(i++));
        if (lats.empty()) continue;
        query.setText(search::entriesStatement(lats));
        query.open();
        rows += query.recordCount();
        query.close();
    }
    state.counters["rows"] = benchmark::Counter(double(rows), benchmark::Counter::kAvgIterations);
}

// What the forms window adds to a Latin search while it is shown: the readings of the word and the
// Russian of their entries.
void FormsWindowReadings(benchmark::State& state) {
    forms::Index& index = readyIndex();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(index.russianOf(entriesOf(index, formAt(i++))));
}

// The rows of the whole dictionary, as the grid lists them after start-up.
store::Query& listing() {
    static store::Query query = [] {
        store::Query q(tables);
        q.setText(search::kStartStatement);
        q.open();
        return q;
    }();
    return query;
}

void GridRowText(benchmark::State& state) {
    store::Query& query = listing();
    size_t row = 0;
    for (auto _ : state) {
        query.moveTo(row++ % query.recordCount());
        benchmark::DoNotOptimize(query.fieldText("LAT"));
    }
}

void GridRowParadigm(benchmark::State& state) {
    store::Query& query = listing();
    forms::Index& index = readyIndex();
    size_t row = 0, lines = 0;
    for (auto _ : state) {
        query.moveTo(row++ % query.recordCount());
        lines += index.paradigm(query.fieldText("LAT")).size();
    }
    state.counters["lines"] = benchmark::Counter(double(lines), benchmark::Counter::kAvgIterations);
}

void GridRowParadigmShown(benchmark::State& state) {
    store::Query& query = listing();
    TF_forms window(readyIndex());
    window.show();
    size_t row = 0;
    for (auto _ : state) {
        query.moveTo(row++ % query.recordCount());
        window.showEntry(query.fieldText("LAT"));
        window.M_forms->viewport()->repaint();
    }
}

void IndexReading(benchmark::State& state) {
    for (auto _ : state) {
        forms::Index index(tables);
        benchmark::DoNotOptimize(index.contains(""));
    }
}

}  // namespace

BENCHMARK(KeyPhraseSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(FormsLookUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(FormsLookUpAndEntriesStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(FormsWindowReadings)->Unit(benchmark::kMillisecond);
BENCHMARK(GridRowText)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridRowParadigm)->Unit(benchmark::kMicrosecond);
BENCHMARK(GridRowParadigmShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(IndexReading)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--tables=", 9) == 0) tables = argv[i] + 9;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
