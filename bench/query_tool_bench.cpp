// sermovox-query against the sqlite3 shell as whole processes, side by side in one run: the same
// 1,000,000 + 10,000 synthetic rows, each program started fresh with its output going to a file.
// Times the whole-base listing and a key-phrase search; reports the medians, the ratio
// ours/sqlite3, and each program's peak resident memory against the size of the DBF tables.
//
//   query_tool_bench [--rows=N] [--extra-rows=N] [Google Benchmark flags]
//
// The sqlite3 shell (Debian: sqlite3) is looked up on PATH; without it only our side runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/cp1251.h"
#include "synthetic.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RunResult {
    double seconds = 0;
    double peakMb = 0;
};

// Runs argv with stdout to outFile and stdin from /dev/null; the wall time and peak memory.
RunResult runProcess(const std::vector<std::string>& argv, const fs::path& outFile) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = ::open("/dev/null", O_RDONLY);
        if (out < 0 || in < 0 || dup2(out, 1) < 0 || dup2(in, 0) < 0) _exit(127);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double>(Clock::now() - start).count(), usage.ru_maxrss / 1024.0};
}

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        fs::path candidate = fs::path(dirs.substr(at, end - at)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return {};
}

// The same rows in a plain SQLite database (UTF-8 text, no index): what the shell reads.
void makeSqliteDatabase(const fs::path& file, const bench::Tables& tables) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::exit(1);
    sqlite3_exec(
        db,
        "CREATE TABLE ruslat(lat TEXT, rus TEXT); CREATE TABLE ruslatx(lat TEXT, rus TEXT);"
        "BEGIN",
        nullptr, nullptr, nullptr);
    for (const char* table : {"ruslat", "ruslatx"}) {
        const auto& entries = std::string(table) == "ruslat" ? tables.main : tables.extra;
        sqlite3_stmt* insert = nullptr;
        std::string sql = std::string("INSERT INTO ") + table + " VALUES(?, ?)";
        sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
        for (const bench::Entry& e : entries) {
            std::string lat = store::cp1251::toUtf8(e.lat), rus = store::cp1251::toUtf8(e.rus);
            sqlite3_bind_text(insert, 1, lat.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, rus.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Statement {
    std::string key, ours, sqlite;
};

std::vector<Statement> statements() {
    auto where = [](const char* q) {
        std::string like = std::string("UPPER(lat) LIKE UPPER(") + q;
        return like + "aqua%" + q + ") OR " + like + "%,aqua%" + q + ") OR " + like + "%, aqua%" +
               q + ")";
    };
    return {
        {"listing",
         "SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat",
         "SELECT lat,rus FROM ruslat UNION SELECT lat,rus FROM ruslatx ORDER BY lat;"},
        {"key_phrase",
         "SELECT lat,rus FROM ruslat.dbf WHERE " + where("\"") +
             " UNION SELECT lat,rus FROM ruslatx.dbf WHERE " + where("\"") + " ORDER BY lat",
         "SELECT lat,rus FROM ruslat WHERE " + where("'") +
             " UNION SELECT lat,rus FROM ruslatx WHERE " + where("'") + " ORDER BY lat;"},
    };
}

std::map<std::string, std::vector<double>> seconds;
std::map<std::string, double> peakMb;

void measure(benchmark::State& state, const std::string& name, const std::vector<std::string>& argv,
             const fs::path& outFile) {
    for (auto _ : state) {
        RunResult r = runProcess(argv, outFile);
        state.SetIterationTime(r.seconds);
        seconds[name].push_back(r.seconds);
        peakMb[name] = std::max(peakMb[name], r.peakMb);
    }
    state.counters["peak_MB"] = peakMb[name];
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    size_t rows = 1000000, extraRows = 10000;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--rows=", 0) == 0)
            rows = std::stoul(a.substr(7));
        else if (a.rfind("--extra-rows=", 0) == 0)
            extraRows = std::stoul(a.substr(13));
        else
            args.push_back(argv[i]);
    }
    int benchArgc = static_cast<int>(args.size());
    benchmark::Initialize(&benchArgc, args.data());

    std::string templ = (fs::temp_directory_path() / "sermovox-query-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) return std::perror("mkdtemp"), 1;
    fs::path dir = templ;
    std::string shell = findOnPath("sqlite3");
    {
        bench::Tables tables = bench::generate(rows, extraRows);
        bench::writeDbf(dir / "ruslat.dbf", tables.main, bench::kMainShape);
        bench::writeDbf(dir / "ruslatx.dbf", tables.extra, bench::kExtraShape);
        if (!shell.empty()) makeSqliteDatabase(dir / "plain.sqlite", tables);
    }
    double tableMb =
        double(fs::file_size(dir / "ruslat.dbf") + fs::file_size(dir / "ruslatx.dbf")) / (1 << 20);
    std::printf("Tables: %zu + %zu rows, %.1f MB of DBF%s\n", rows, extraRows, tableMb,
                shell.empty() ? "; no sqlite3 shell on PATH, only our side runs" : "");

    for (const Statement& s : statements()) {
        std::vector<std::string> ours{SERMOVOX_QUERY_TOOL, "-C", dir.string(), s.ours};
        benchmark::RegisterBenchmark((s.key + "/sermovox-query").c_str(),
                                     [=](benchmark::State& st) {
                                         measure(st, s.key + "/sermovox-query", ours,
                                                 dir / (s.key + ".ours.txt"));
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
        if (shell.empty()) continue;
        std::vector<std::string> theirs{shell, (dir / "plain.sqlite").string(), s.sqlite};
        benchmark::RegisterBenchmark((s.key + "/sqlite3").c_str(),
                                     [=](benchmark::State& st) {
                                         measure(st, s.key + "/sqlite3", theirs,
                                                 dir / (s.key + ".sqlite3.txt"));
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
    }
    benchmark::RunSpecifiedBenchmarks();

    // The shell orders by bytes and we in dictionary order, so the outputs agree in size, not
    // order.
    bool sameOutput = true;
    for (const Statement& s : statements())
        sameOutput =
            sameOutput && (shell.empty() || fs::file_size(dir / (s.key + ".ours.txt")) ==
                                                fs::file_size(dir / (s.key + ".sqlite3.txt")));
    std::printf("\nMedians of whole runs, output to a file (%s)\n",
                sameOutput ? "each output the same size as the shell's" : "OUTPUT SIZES DIFFER");
    std::printf("%-12s %12s %10s %12s %12s %10s\n", "statement", "ours, ms", "sqlite3",
                "ours/sqlite3", "ours peak MB", "peak/tables");
    for (const Statement& s : statements()) {
        double ours = median(seconds[s.key + "/sermovox-query"]) * 1000;
        double theirs = median(seconds[s.key + "/sqlite3"]) * 1000;
        std::printf("%-12s %12.1f %10.1f %12.3f %12.1f %10.2f\n", s.key.c_str(), ours, theirs,
                    theirs > 0 ? ours / theirs : 0.0, peakMb[s.key + "/sermovox-query"],
                    peakMb[s.key + "/sermovox-query"] / tableMb);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return sameOutput ? 0 : 1;
}
