// The statement engine against SQLite 3 and against a raw scan, side by side in one run, on
// synthetic tables made in a temporary folder. Prints Google Benchmark's figures, then the medians,
// the ratios ours/SQLite and ours/raw, and the peak resident memory with the whole-base listing
// open.
//
//   store_bench [--rows=N] [--extra-rows=N] [--keep] [Google Benchmark flags]
//
// Before timing, every statement's result is compared with SQLite's, row by row; a difference ends
// the run with exit code 1 (so the small run in ctest checks the engine against SQLite too).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "sqlite_side.h"
#include "store/cp1251.h"
#include "store/query.h"
#include "synthetic.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// ---- the raw scan: no engine, a loop over the key column's bytes
// ----------------------------------

struct RawLayout {
    size_t headerLength = 0, recordLength = 0, rows = 0;
    size_t latOffset = 0, latWidth = 0, rusOffset = 0, rusWidth = 0;
};

RawLayout rawLayout(const char* header) {
    auto u16 = [&](size_t at) {
        return size_t(uint8_t(header[at])) | size_t(uint8_t(header[at + 1])) << 8;
    };
    RawLayout l;
    l.rows = u16(4) | u16(6) << 16;
    l.headerLength = u16(8);
    l.recordLength = u16(10);
    size_t offset = 1;
    for (const char* d = header + 32; *d != 0x0D; d += 32) {
        size_t width = uint8_t(d[16]);
        if (std::strcmp(d, "LAT") == 0) l.latOffset = offset, l.latWidth = width;
        if (std::strcmp(d, "RUS") == 0) l.rusOffset = offset, l.rusWidth = width;
        offset += width;
    }
    return l;
}

struct UpperTable {
    unsigned char up[256];
    UpperTable() {
        for (int b = 0; b < 256; ++b)
            up[b] = static_cast<unsigned char>(b >= 'a' && b <= 'z' ? b - 32
                                               : b >= 0xE0          ? b - 32
                                                                    : b);
    }
};
const UpperTable kUpper;

inline bool equalUpper(const unsigned char* s, const unsigned char* p, size_t m) {
    for (size_t i = 0; i < m; ++i)
        if (kUpper.up[s[i]] != p[i]) return false;
    return true;
}

// "P%" OR "%,P%" OR "%, P%" over a blank-padded field (P holds no blank, so padding never matches).
bool keyPhraseTest(const unsigned char* f, size_t width, const std::string& pattern) {
    auto p = reinterpret_cast<const unsigned char*>(pattern.data());
    size_t m = pattern.size();
    if (equalUpper(f, p, m)) return true;
    const unsigned char* end = f + width;
    for (auto c = f;
         (c = static_cast<const unsigned char*>(std::memchr(c, ',', end - c))) != nullptr; ++c) {
        const unsigned char* s = c + 1;
        if (s + m <= end && equalUpper(s, p, m)) return true;
        if (s < end && *s == ' ' && s + 1 + m <= end && equalUpper(s + 1, p, m)) return true;
    }
    return false;
}

// "%P%".
bool containsTest(const unsigned char* f, size_t width, const std::string& pattern) {
    auto p = reinterpret_cast<const unsigned char*>(pattern.data());
    size_t m = pattern.size();
    for (size_t i = 0; i + m <= width; ++i)
        if (kUpper.up[f[i]] == p[0] && equalUpper(f + i + 1, p + 1, m - 1)) return true;
    return false;
}

using RowTest = std::function<bool(const unsigned char* field, size_t width)>;

size_t rawScanBytes(const char* bytes, bool rus, const RowTest& test) {
    RawLayout l = rawLayout(bytes);
    size_t offset = rus ? l.rusOffset : l.latOffset, width = rus ? l.rusWidth : l.latWidth,
           count = 0;
    auto row = reinterpret_cast<const unsigned char*>(bytes + l.headerLength);
    for (size_t r = 0; r < l.rows; ++r, row += l.recordLength)
        if (row[0] != '*' && test(row + offset, width)) ++count;
    return count;
}

// Reads the file in chunks of whole rows into one buffer and scans each chunk.
size_t rawScanFile(const fs::path& path, bool rus, const RowTest& test) {
    static std::unique_ptr<char[]> buffer(new char[1 << 20]);
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    if (::pread(fd, buffer.get(), 4096, 0) < 64)
        throw std::runtime_error("short file " + path.string());
    RawLayout l = rawLayout(buffer.get());
    size_t offset = rus ? l.rusOffset : l.latOffset, width = rus ? l.rusWidth : l.latWidth,
           count = 0;
    size_t perChunk = (1 << 20) / l.recordLength;
    for (size_t first = 0; first < l.rows; first += perChunk) {
        size_t n = std::min(perChunk, l.rows - first);
        ssize_t got =
            ::pread(fd, buffer.get(), n * l.recordLength, l.headerLength + first * l.recordLength);
        if (got != static_cast<ssize_t>(n * l.recordLength)) throw std::runtime_error("short read");
        auto row = reinterpret_cast<const unsigned char*>(buffer.get());
        for (size_t r = 0; r < n; ++r, row += l.recordLength)
            if (row[0] != '*' && test(row + offset, width)) ++count;
    }
    ::close(fd);
    return count;
}

// ---- the statements
// ------------------------------------------------------------------------------

struct Statement {
    std::string key;     // benchmark family name
    std::string title;   // for the summary
    std::string ours;    // Windows-1251
    std::string sqlite;  // UTF-8
    bool rus = false;    // raw scan over RUS rather than LAT
    RowTest raw;         // empty: no raw scan
};

std::string keyPhrase(const std::string& key, const std::string& pair, const std::string& word,
                      bool sqlite) {
    std::string q = sqlite ? "'" : "\"";
    std::string t = sqlite ? "ruslat" : "ruslat.dbf", tx = sqlite ? "ruslatx" : "ruslatx.dbf";
    auto like = [&](const std::string& p) {
        return "UPPER(" + key + ") LIKE UPPER(" + q + p + q + ")";
    };
    std::string where =
        like(word + "%") + " OR " + like("%," + word + "%") + " OR " + like("%, " + word + "%");
    std::string select = "SELECT " + key + "," + pair + " FROM ";
    return select + t + " WHERE " + where + " UNION " + select + tx + " WHERE " + where +
           " ORDER BY " + key;
}

std::string proverbForm(const std::string& word, bool sqlite) {
    std::string q = sqlite ? "'" : "\"";
    std::string t = sqlite ? "ruslat" : "ruslat.dbf", tx = sqlite ? "ruslatx" : "ruslatx.dbf";
    std::string where = "UPPER(lat) LIKE UPPER(" + q + "%" + word + "%" + q + ")";
    return "SELECT lat,rus FROM " + t + " WHERE " + where + " UNION SELECT lat,rus FROM " + tx +
           " WHERE " + where + " ORDER BY lat";
}

std::string listing(bool sqlite) {
    return sqlite ? "SELECT lat,rus FROM ruslat UNION SELECT lat,rus FROM ruslatx ORDER BY lat"
                  : "SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY "
                    "lat";
}

std::vector<Statement> statements() {
    std::string latin = bench::kLatinWord, russian = store::cp1251::toUtf8(bench::russianWord());
    std::string latinUpper = "AQUA", russianUpper = store::cp1251::fromUtf8("ВОДА");
    std::vector<Statement> s;
    s.push_back(
        {"S1_key_lat", "1 key phrase \"" + latin + "\" in lat",
         store::cp1251::fromUtf8(keyPhrase("lat", "rus", latin, false)),
         keyPhrase("lat", "rus", latin, true), false,
         [=](const unsigned char* f, size_t w) { return keyPhraseTest(f, w, latinUpper); }});
    s.push_back(
        {"S2_key_rus", "2 key phrase \"" + russian + "\" in rus",
         store::cp1251::fromUtf8(keyPhrase("rus", "lat", russian, false)),
         keyPhrase("rus", "lat", russian, true), true,
         [=](const unsigned char* f, size_t w) { return keyPhraseTest(f, w, russianUpper); }});
    s.push_back({"S3_proverb", "3 proverb form \"%" + latin + "%\"", proverbForm(latin, false),
                 proverbForm(latin, true), false,
                 [=](const unsigned char* f, size_t w) { return containsTest(f, w, latinUpper); }});
    s.push_back({"S4_listing", "4 whole-base listing", listing(false), listing(true), false, {}});
    return s;
}

// ---- checks, machine, memory
// -----------------------------------------------------------------------

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs oursRows(const fs::path& dir, const std::string& text) {
    store::Query q(dir);
    q.setText(text);
    q.open();
    Pairs rows;
    const auto& r = q.result();
    for (size_t i = 0; i < r.size(); ++i)
        rows.emplace_back(store::cp1251::toUtf8(r.text(i, 0)), store::cp1251::toUtf8(r.text(i, 1)));
    return rows;
}

std::string machine() {
    std::ifstream cpu("/proc/cpuinfo");
    std::string line, model = "unknown CPU";
    while (std::getline(cpu, line))
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    utsname u{};
    uname(&u);
    std::ostringstream s;
    s << model << ", " << sysconf(_SC_NPROCESSORS_ONLN) << " CPUs, "
      << (sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 30) << " GB RAM; Linux " << u.release
      << "; g++ " << __VERSION__ << "; SQLite " << sqlite3_libversion();
    return s.str();
}

long peakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Opens the listing in a fresh process (so nothing of the generator or SQLite is counted) and
// returns that process's peak resident memory in kB.
long listingPeakRssKb(const fs::path& dir) {
    int out[2];
    if (pipe(out) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        std::string arg = "--rss-probe=" + dir.string();
        execl("/proc/self/exe", "store_bench", arg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atol(text.c_str()) : -1;
}

int rssProbe(const fs::path& dir) {
    store::Query q(dir);
    q.setText(listing(false));
    q.open();
    std::printf("%ld\n", peakRssKb());
    return q.recordCount() > 0 ? 0 : 1;
}

// ---- the summary
// -------------------------------------------------------------------------------------

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median) fromMedian.insert(name);
            if (median || (r.run_type == Run::RT_Iteration && !fromMedian.count(name))) {
                wall[name] = r.GetAdjustedRealTime();
                cpu[name] = r.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> wall, cpu;  // milliseconds
    std::set<std::string> fromMedian;
};

// Pads UTF-8 text to a width in characters.
std::string pad(const std::string& text, size_t width) {
    size_t chars = 0;
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return text + std::string(width > chars ? width - chars : 0, ' ');
}

void printSummary(const char* what, std::map<std::string, double>& m,
                  const std::vector<Statement>& all) {
    auto get = [&](const std::string& k) { return m.count(k) ? m[k] : 0.0; };
    std::printf("\nMedians, %s, ms\n", what);
    std::printf("%s %9s %9s %9s %9s %12s %9s %12s\n", pad("statement", 36).c_str(), "ours",
                "SQLite", "raw", "raw mem", "ours/SQLite", "ours/raw", "ours/raw mem");
    for (const Statement& s : all) {
        double ours = get(s.key + "/ours"), lite = get(s.key + "/sqlite");
        if (s.raw) {
            double raw = get(s.key + "/raw"), mem = get(s.key + "/raw_in_memory");
            std::printf("%s %9.2f %9.2f %9.2f %9.2f %12.3f %9.2f %12.2f\n",
                        pad(s.title, 36).c_str(), ours, lite, raw, mem, ours / lite, ours / raw,
                        ours / mem);
        } else {
            double indexed = get(s.key + "/sqlite_indexed");
            std::printf("%s %9.2f %9.2f %9s %9s %12.3f\n", pad(s.title, 36).c_str(), ours, lite, "",
                        "", ours / lite);
            std::printf("%s %9s %9.2f %9s %9s %12.3f\n",
                        pad("  SQLite with a (lat, rus) index", 36).c_str(), "", indexed, "", "",
                        ours / indexed);
        }
    }
}

struct Options {
    size_t rows = 1000000, extraRows = 10000;
    bool keep = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    Options options;
    bool repetitionsGiven = false;
    for (size_t i = 1; i < args.size();) {
        std::string a = args[i];
        if (a.rfind("--rss-probe=", 0) == 0) return rssProbe(a.substr(12));
        bool ours = true;
        if (a.rfind("--rows=", 0) == 0)
            options.rows = std::stoul(a.substr(7));
        else if (a.rfind("--extra-rows=", 0) == 0)
            options.extraRows = std::stoul(a.substr(13));
        else if (a == "--keep")
            options.keep = true;
        else
            ours = false;
        if (a.rfind("--benchmark_repetitions", 0) == 0) repetitionsGiven = true;
        if (ours)
            args.erase(args.begin() + static_cast<long>(i));
        else
            ++i;
    }
    std::string repetitions = "--benchmark_repetitions=5",
                aggregates = "--benchmark_report_aggregates_only=true";
    if (!repetitionsGiven) args.insert(args.begin() + 1, {repetitions.data(), aggregates.data()});
    int benchArgc = static_cast<int>(args.size());
    benchmark::Initialize(&benchArgc, args.data());

    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/sermovox-bench-XXXXXX";
    std::vector<char> dirName(templ.begin(), templ.end());
    dirName.push_back('\0');
    if (!mkdtemp(dirName.data())) return std::perror(templ.c_str()), 1;
    fs::path dir = dirName.data();
    struct Cleanup {
        fs::path dir;
        bool keep;
        ~Cleanup() {
            std::error_code ignored;
            if (!keep) fs::remove_all(dir, ignored);
        }
    } cleanup{dir, options.keep};

    std::cout << "Machine: " << machine() << "\n";
    auto started = Clock::now();
    {
        bench::Tables tables = bench::generate(options.rows, options.extraRows);
        bench::writeDbf(dir / "ruslat.dbf", tables.main, bench::kMainShape);
        bench::writeDbf(dir / "ruslatx.dbf", tables.extra, bench::kExtraShape);
        bench::SqliteBase::create(dir / "plain.sqlite", tables, false);
        bench::SqliteBase::create(dir / "indexed.sqlite", tables, true);
    }
    double tableMb =
        double(fs::file_size(dir / "ruslat.dbf") + fs::file_size(dir / "ruslatx.dbf")) / (1 << 20);
    std::printf("Tables: %zu + %zu rows, %.1f MB of DBF, made in %s in %.1f s\n", options.rows,
                options.extraRows, tableMb, dir.c_str(),
                std::chrono::duration<double>(Clock::now() - started).count());

    bench::SqliteBase plain(dir / "plain.sqlite"), indexed(dir / "indexed.sqlite");
    auto all = statements();
    bool agree = true;
    for (const Statement& s : all) {
        Pairs ours = oursRows(dir, s.ours), lite, liteIndexed;
        plain.run(s.sqlite, &lite);
        indexed.run(s.sqlite, &liteIndexed);
        std::string raw;
        if (s.raw) {
            size_t n = rawScanFile(dir / "ruslat.dbf", s.rus, s.raw) +
                       rawScanFile(dir / "ruslatx.dbf", s.rus, s.raw);
            raw = ", raw scan " + std::to_string(n) + " matching rows before UNION";
        }
        bool same = ours == lite && ours == liteIndexed;
        agree = agree && same;
        std::printf("Statement %s: %zu rows%s; SQLite %s\n", s.title.c_str(), ours.size(),
                    raw.c_str(), same ? "returns the same rows in the same order" : "DIFFERS");
    }
    if (!agree) return 1;

    std::string mainBytes, extraBytes;
    {
        std::ifstream m(dir / "ruslat.dbf", std::ios::binary),
            x(dir / "ruslatx.dbf", std::ios::binary);
        mainBytes.assign(std::istreambuf_iterator<char>(m), {});
        extraBytes.assign(std::istreambuf_iterator<char>(x), {});
    }
    for (const Statement& s : all) {
        auto reg = [](const std::string& name, std::function<void(benchmark::State&)> f) {
            benchmark::RegisterBenchmark(name.c_str(), f)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        };
        reg(s.key + "/ours", [&, text = s.ours](benchmark::State& st) {
            for (auto _ : st) {
                store::Query q(dir);
                q.setText(text);
                q.open();
                benchmark::DoNotOptimize(q.recordCount());
            }
        });
        reg(s.key + "/sqlite", [&, sql = s.sqlite](benchmark::State& st) {
            for (auto _ : st) benchmark::DoNotOptimize(plain.run(sql));
        });
        if (s.key == "S4_listing")
            reg(s.key + "/sqlite_indexed", [&, sql = s.sqlite](benchmark::State& st) {
                for (auto _ : st) benchmark::DoNotOptimize(indexed.run(sql));
            });
        if (s.raw) {
            reg(s.key + "/raw", [&, test = s.raw, rus = s.rus](benchmark::State& st) {
                for (auto _ : st)
                    benchmark::DoNotOptimize(rawScanFile(dir / "ruslat.dbf", rus, test) +
                                             rawScanFile(dir / "ruslatx.dbf", rus, test));
            });
            reg(s.key + "/raw_in_memory", [&, test = s.raw, rus = s.rus](benchmark::State& st) {
                for (auto _ : st)
                    benchmark::DoNotOptimize(rawScanBytes(mainBytes.data(), rus, test) +
                                             rawScanBytes(extraBytes.data(), rus, test));
            });
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf(
        "\nraw: the file read in 1 MB chunks and scanned; raw mem: the same scan over bytes "
        "already in memory\n");
    printSummary("wall-clock time", reporter.wall, all);
    printSummary("CPU time of the process", reporter.cpu, all);
    std::printf(
        "Targets: statements 1-3 ours/SQLite <= 0.2 and ours/raw <= 4; listing ours/SQLite <= "
        "0.5\n");
    long rss = listingPeakRssKb(dir);
    std::printf(
        "Peak RSS with the listing open: %.1f MB = %.2f x the tables' %.1f MB (target <= 2)\n",
        rss / 1024.0, rss / 1024.0 / tableMb, tableMb);
    return rss > 0 ? 0 : 1;
}
