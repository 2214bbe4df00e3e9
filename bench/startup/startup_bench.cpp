// Start-up speed of the real program: on a real X server against a bare Qt window, and at scale.
//
//   startup_bench [--rows N] [--extra-rows N] [--runs K] [--shown-runs K] [--shipped DIR] [--work
//   DIR] startup_bench --shown-only     (the real X server comparison alone) startup_bench --smoke
//   (a quick run on tiny tables, for the test command); --no-forms leaves out the index of Latin
//   forms and the forms window, for the figures without them
//
// Every measured process makes its windows with the program's own start-up sequence
// (startup::prepareApplication and startup::makeWindows, as shell/program.cpp does).
//
// First, on the shipped tables, under an Xvfb server of its own with the xcb platform (skipped when
// Xvfb is not installed): the time from just before the process is spawned until the main window is
// shown (its first paint on the X server finished), against a process that shows a bare QWidget of
// the main window's size the same way, and against the floor of a process that makes and shows the
// main window alone (no splash, no other window). The three alternate, K times each (--shown-runs,
// 15 by default).
//
// Then, for two sets of tables (the shipped ones, and a synthetic dictionary of N rows, 1,000,000
// by default, with the shipped proverbs), it starts a fresh process K times. Each process does what
// the program entry does (splash, the five windows in their order, the main window shown) on the
// offscreen platform and reports back:
//   - listed: the time from just before the process was spawned until the main window's grid has
//     finished its first paint with the whole dictionary in its result list (its row count equal
//     to the statement's record count);
//   - peak RSS: the process's high-water resident set (VmHWM);
//   - how the grid answers at that size: "В конец" (the last row made current, scrolled into view
//     and painted), "В начало", the scroll bar dragged to the end, and one Page Down.
// Start-up is measured in a separate process each time, so nothing is warm but the file cache.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/synthetic.h"
#include "editor/edit.h"
#include "reference/about.h"
#include "reference/help.h"
#include "reference/splash.h"
#include "reference/tch.h"
#include "shell/main.h"
#include "shell/result_grid.h"
#include "shell/result_model.h"
#include "shell/startup.h"
#include "shell/windows.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC: one clock for parent and child

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

double msSince(long long startNs) { return static_cast<double>(nowNs() - startNs) / 1e6; }

long peakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// --- the measured process ------------------------------------------------------------------------

// Waits for the end of the grid's first paint: a zero timer started from the first paint event
// fires once the event loop has finished painting and flushing the window.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(std::function<void()> done) : done_(std::move(done)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, done_);
        }
        return false;
    }

  private:
    std::function<void()> done_;
    bool seen_ = false;
};

double timed(QWidget* grid, const std::function<void()>& action) {
    long long start = nowNs();
    action();
    grid->repaint();
    QApplication::processEvents();
    return msSince(start);
}

void printReport(const std::map<std::string, std::string>& report) {
    for (const auto& [key, value] : report) std::printf("%s=%s\n", key.c_str(), value.c_str());
    std::fflush(stdout);
}

// The program's start-up on the platform given by -platform. With "shown" it ends once the main
// window has been shown; otherwise once its grid has listed the rows and answered the moves.
int child(int argc, char** argv, const fs::path& folder, bool shownOnly) {
    bool withForms = true;
    for (int i = 1; i < argc; ++i) withForms = withForms && std::strcmp(argv[i], "--no-forms") != 0;
    startup::Groundwork groundwork(folder);
    QApplication app(argc, argv);
    long long appNs = nowNs();
    startup::prepareApplication();
    try {
        startup::makeWindows(folder, &groundwork,
                             withForms ? startup::Forms::Made : startup::Forms::LeftOut);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    long long madeNs = nowNs();

    std::map<std::string, std::string> report;
    FirstPaint shown([&] {
        report["shown_ns"] = std::to_string(nowNs());
        if (shownOnly) QApplication::quit();
    });
    F_main->installEventFilter(&shown);
    ResultGrid* grid = F_main->DBGrid;
    FirstPaint firstPaint([&] {
        if (shownOnly) return;
        report["listed_ns"] = std::to_string(nowNs());
        int rows = F_main->DataSource1->rowCount();
        report["rows"] = std::to_string(rows);
        report["records"] = std::to_string(F_main->Query.recordCount());
        QWidget* view = grid->viewport();
        report["to_end_ms"] = std::to_string(timed(view, [] { F_main->N2Click(); }));
        report["end_row"] = std::to_string(grid->currentIndex().row());
        report["to_start_ms"] = std::to_string(timed(view, [] { F_main->N1Click(); }));
        report["scroll_end_ms"] = std::to_string(timed(view, [grid] {
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        }));
        report["page_down_ms"] = std::to_string(timed(view, [grid] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(grid, &press);
        }));
        QApplication::quit();
    });
    grid->viewport()->installEventFilter(&firstPaint);
    F_main->show();
    F_main->activateWindow();
    startup::startReadingForms();
    int result = QApplication::exec();
    report["app_ns"] = std::to_string(appNs);
    report["made_ns"] = std::to_string(madeNs);
    report["hwm_kb"] = std::to_string(peakRssKb());
    startup::destroyWindows();
    printReport(report);
    return result;
}

// The floor: the main window alone, made as the program makes it (groundwork, application readied,
// the same read-ahead), but without the splash and the four other windows, shown the same way. What
// it takes over the bare window is what the main window itself costs.
int mainAloneChild(int argc, char** argv, const fs::path& folder) {
    startup::Groundwork groundwork(folder);
    QApplication app(argc, argv);
    long long appNs = nowNs();
    startup::prepareApplication();
    auto window = std::make_unique<TF_main>(folder, groundwork.readAhead());
    std::map<std::string, std::string> report;
    report["app_ns"] = std::to_string(appNs);
    report["made_ns"] = std::to_string(nowNs());
    FirstPaint shown([&] {
        report["shown_ns"] = std::to_string(nowNs());
        QApplication::quit();
    });
    window->installEventFilter(&shown);
    window->show();
    window->activateWindow();
    int result = QApplication::exec();
    window.reset();
    printReport(report);
    return result;
}

// The peer: a bare QWidget of the main window's size, shown the same way.
int bareChild(int argc, char** argv) {
    QApplication app(argc, argv);
    std::map<std::string, std::string> report;
    report["app_ns"] = std::to_string(nowNs());
    QWidget window;
    window.resize(661, 523);
    report["made_ns"] = std::to_string(nowNs());
    FirstPaint shown([&] {
        report["shown_ns"] = std::to_string(nowNs());
        QApplication::quit();
    });
    window.installEventFilter(&shown);
    window.show();
    window.activateWindow();
    int result = QApplication::exec();
    printReport(report);
    return result;
}

// --- the driver ----------------------------------------------------------------------------------

struct Run {
    double listedMs = 0;
    double madeMs = 0;
    double rssMb = 0;
    long rows = 0;
    long records = 0;
    long endRow = 0;
    double toEndMs = 0, toStartMs = 0, scrollEndMs = 0, pageDownMs = 0;
};

// What a measured process reported, and when it was spawned.
struct Report {
    long long spawnNs = 0;
    std::map<std::string, std::string> values;

    double number(const char* key) const {
        auto it = values.find(key);
        if (it == values.end())
            throw std::runtime_error(std::string("the measured process did not report ") + key);
        return std::stod(it->second);
    }
    double msAfterSpawn(const char* key) const {
        return (number(key) - static_cast<double>(spawnNs)) / 1e6;
    }
};

// Spawns this program with the arguments given and the display given (none: the environment's),
// and reads its report.
Report spawnChild(const std::string& self, std::vector<std::string> arguments,
                  const std::string& display = {}) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The platform's chatter goes to a file, shown only when the process fails.
    std::string errors =
        (fs::temp_directory_path() / ("sermovox-startup-" + std::to_string(getpid()) + ".err"))
            .string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    arguments.insert(arguments.begin(), self);
    std::vector<char*> args;
    for (std::string& a : arguments) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (display.empty() || std::strncmp(*e, "DISPLAY=", 8) != 0) environment.emplace_back(*e);
    if (!display.empty()) environment.push_back("DISPLAY=" + display);
    std::vector<char*> env;
    for (std::string& e : environment) env.push_back(e.data());
    env.push_back(nullptr);

    Report report;
    report.spawnNs = nowNs();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(rc));
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream errorFile(errors);
    std::string errorText((std::istreambuf_iterator<char>(errorFile)),
                          std::istreambuf_iterator<char>());
    fs::remove(errors);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measured process failed:\n" + errorText);

    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos) report.values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return report;
}

// Whether the measured program makes the forms window and its index (--no-forms: not).
bool withForms = true;

// The arguments of a measured program's process.
std::vector<std::string> programArguments(const char* kind, const fs::path& folder,
                                          const char* platform) {
    std::vector<std::string> arguments{kind, folder.string(), "-platform", platform};
    if (!withForms) arguments.push_back("--no-forms");
    return arguments;
}

Run measure(const std::string& self, const fs::path& folder) {
    Report report = spawnChild(self, programArguments("--child", folder, "offscreen"));
    auto number = [&](const char* key) { return report.number(key); };
    const long long spawnNs = report.spawnNs;
    Run r;
    r.listedMs = (number("listed_ns") - static_cast<double>(spawnNs)) / 1e6;
    r.madeMs = (number("made_ns") - static_cast<double>(spawnNs)) / 1e6;
    r.rssMb = number("hwm_kb") / 1024.0;
    r.rows = static_cast<long>(number("rows"));
    r.records = static_cast<long>(number("records"));
    r.endRow = static_cast<long>(number("end_row"));
    r.toEndMs = number("to_end_ms");
    r.toStartMs = number("to_start_ms");
    r.scrollEndMs = number("scroll_end_ms");
    r.pageDownMs = number("page_down_ms");
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// An Xvfb server of the benchmark's own, on the first free display from :90, ended with the run.
class Xvfb {
  public:
    Xvfb() {
        std::string program = findProgram("Xvfb");
        if (program.empty()) return;
        for (int n = 90; n < 190; ++n)
            if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock") &&
                !fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
                number_ = n;
                break;
            }
        if (number_ < 0) return;
        std::string display = ":" + std::to_string(number_);
        std::vector<std::string> arguments{program,       display,     "-screen", "0",
                                           "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> args;
        for (std::string& a : arguments) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            pid_ = -1;
            return;
        }
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number_);
        for (int i = 0; i < 100 && !fs::exists(socket); ++i) usleep(50'000);
        if (fs::exists(socket)) display_ = display;
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // ":N", or empty when no server could be started.
    const std::string& display() const { return display_; }

  private:
    static std::string findProgram(const char* name) {
        const char* path = std::getenv("PATH");
        std::istringstream folders(path ? path : "/usr/bin:/bin");
        for (std::string folder; std::getline(folders, folder, ':');)
            if (access((folder + "/" + name).c_str(), X_OK) == 0) return folder + "/" + name;
        return {};
    }

    int number_ = -1;
    pid_t pid_ = -1;
    std::string display_;
};

// The main window shown on a real X server against a bare window of the same size, runs
// alternating.
bool runShownCase(const std::string& self, const fs::path& folder, int runs, double targetRatio) {
    Xvfb server;
    if (server.display().empty()) {
        std::printf(
            "main window shown on a real X server: skipped (no Xvfb; tools/setup.sh installs "
            "it)\n");
        return true;
    }
    // Per peer: the application object made, the windows made, the window shown (after the spawn).
    struct Peer {
        std::vector<double> shown, app, made;
        void add(const Report& r) {
            shown.push_back(r.msAfterSpawn("shown_ns"));
            app.push_back(r.msAfterSpawn("app_ns"));
            made.push_back(r.msAfterSpawn("made_ns"));
        }
    } program, mainAlone, bare;
    for (int i = 0; i < runs; ++i) {
        program.add(
            spawnChild(self, programArguments("--child-shown", folder, "xcb"), server.display()));
        mainAlone.add(spawnChild(self, {"--child-main-alone", folder.string(), "-platform", "xcb"},
                                 server.display()));
        bare.add(spawnChild(self, {"--child-bare", "-platform", "xcb"}, server.display()));
    }
    double ratio = median(program.shown) / median(bare.shown);
    std::printf(
        "main window shown on a real X server (Xvfb %s, xcb), shipped tables, %d runs each:\n",
        server.display().c_str(), runs);
    auto line = [](const char* peer, const Peer& p) {
        std::printf(
            "  %-18s  shown: median %6.1f ms  best %6.1f ms  worst %6.1f ms   (application %.1f "
            "ms, windows made %.1f ms)\n",
            peer, median(p.shown), *std::min_element(p.shown.begin(), p.shown.end()),
            *std::max_element(p.shown.begin(), p.shown.end()), median(p.app), median(p.made));
    };
    line("program", program);
    line("main window alone", mainAlone);
    line("bare Qt window", bare);
    std::printf("  program / bare      %.2f\n", ratio);
    std::printf("  main alone / bare   %.2f   (no splash, no other window)\n",
                median(mainAlone.shown) / median(bare.shown));
    if (targetRatio <= 0) return true;
    bool met = ratio <= targetRatio;
    std::printf("  target: at most %.2f x the bare window: %s\n", targetRatio,
                met ? "met" : "MISSED");
    return met;
}

double tablesMb(const fs::path& folder) {
    uintmax_t bytes = 0;
    for (const char* name : {"ruslat.dbf", "ruslatx.dbf", "proverb.dbf", "proverbx.dbf"})
        bytes += fs::file_size(folder / name);
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void makeTables(const fs::path& folder, const fs::path& shipped, size_t rows, size_t extraRows) {
    fs::create_directories(folder);
    auto start = nowNs();
    bench::Tables tables = bench::generate(rows, extraRows);
    bench::writeDbf(folder / "ruslat.dbf", tables.main, bench::kMainShape);
    bench::writeDbf(folder / "ruslatx.dbf", tables.extra, bench::kExtraShape);
    for (const char* name : {"proverb.dbf", "proverbx.dbf"})
        fs::copy_file(shipped / name, folder / name, fs::copy_options::overwrite_existing);
    std::printf("  (made %zu + %zu dictionary rows in %.1f s)\n", rows, extraRows,
                msSince(start) / 1000.0);
}

struct Target {
    double listedMs;
    double rssFactor;  // peak RSS at most this many times the tables' size; 0: none
};

// Runs one case; false when a run did not list the whole dictionary or a target was missed.
bool runCase(const std::string& self, const char* title, const fs::path& folder, int runs,
             Target target) {
    double size = tablesMb(folder);
    std::vector<Run> all;
    for (int i = 0; i < runs; ++i) all.push_back(measure(self, folder));
    auto pick = [&](double Run::*field) {
        std::vector<double> v;
        for (const Run& r : all) v.push_back(r.*field);
        return v;
    };
    const Run& first = all.front();
    bool whole = std::all_of(all.begin(), all.end(), [](const Run& r) {
        return r.rows == r.records && r.rows > 0 && r.endRow == r.rows - 1;
    });
    std::vector<double> listed = pick(&Run::listedMs), rss = pick(&Run::rssMb);
    double worstListed = *std::max_element(listed.begin(), listed.end());
    double worstRss = *std::max_element(rss.begin(), rss.end());
    std::printf("%s: %ld rows listed, tables %.1f MB, %d runs\n", title, first.rows, size, runs);
    std::printf(
        "  listed after      median %7.1f ms   worst %7.1f ms   (windows made: median %.1f ms)\n",
        median(listed), worstListed, median(pick(&Run::madeMs)));
    std::printf("  peak RSS          median %7.1f MB   worst %7.1f MB   (%.2f x the tables)\n",
                median(rss), worstRss, worstRss / size);
    std::printf(
        "  \"В конец\"         median %7.1f ms   \"В начало\" %.1f ms   scroll bar to the end %.1f "
        "ms   "
        "Page Down %.1f ms\n",
        median(pick(&Run::toEndMs)), median(pick(&Run::toStartMs)), median(pick(&Run::scrollEndMs)),
        median(pick(&Run::pageDownMs)));
    bool ok = whole;
    if (!whole)
        std::printf(
            "  MISSED: the grid did not list the whole dictionary, or \"В конец\" missed the last "
            "row\n");
    if (target.listedMs > 0) {
        bool met = median(listed) <= target.listedMs;
        std::printf("  target: listed within %.0f ms: %s\n", target.listedMs,
                    met ? "met" : "MISSED");
        ok = ok && met;
    }
    if (target.rssFactor > 0) {
        bool met = worstRss <= target.rssFactor * size;
        std::printf("  target: peak RSS at most %.0f x the tables (%.1f MB): %s\n",
                    target.rssFactor, target.rssFactor * size, met ? "met" : "MISSED");
        ok = ok && met;
    }
    return ok;
}

int driver(int argc, char** argv) {
    size_t rows = 1'000'000;
    size_t extraRows = 1'000;
    int runs = 5;
    int shownRuns = 15;
    bool smoke = false;
    bool shownOnly = false;
    fs::path shipped = SERMOVOX_SHIPPED_TABLES;
    fs::path work;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--rows")
            rows = std::stoul(value());
        else if (a == "--extra-rows")
            extraRows = std::stoul(value());
        else if (a == "--runs")
            runs = std::stoi(value());
        else if (a == "--shown-runs")
            shownRuns = std::stoi(value());
        else if (a == "--shipped")
            shipped = value();
        else if (a == "--work")
            work = value();
        else if (a == "--smoke")
            smoke = true;
        else if (a == "--shown-only")
            shownOnly = true;
        else if (a == "--no-forms")
            withForms = false;
        else
            throw std::runtime_error("unknown argument " + a);
    }
    if (smoke) {
        rows = 2000;
        extraRows = 20;
        runs = 1;
        shownRuns = 1;
    }
    std::string self = fs::canonical("/proc/self/exe").string();
    bool ownWork = work.empty();
    if (ownWork)
        work = fs::temp_directory_path() / ("sermovox-startup-" + std::to_string(getpid()));
    bool ok = true;
    try {
        // Targets are judged on full runs only; the smoke run checks that everything works.
        ok = runShownCase(self, shipped, shownRuns, smoke ? 0 : 1.25) && ok;
        if (shownOnly) return ok ? 0 : 1;
        ok =
            runCase(self, "shipped tables", shipped, runs, smoke ? Target{0, 0} : Target{300, 0}) &&
            ok;
        fs::path synthetic = work / ("rows-" + std::to_string(rows));
        makeTables(synthetic, shipped, rows, extraRows);
        ok = runCase(self, "synthetic dictionary", synthetic, runs,
                     smoke ? Target{0, 0} : Target{1500, 2}) &&
             ok;
    } catch (...) {
        if (ownWork) fs::remove_all(work);
        throw;
    }
    if (ownWork) fs::remove_all(work);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
            return child(argc, argv, argv[2], false);
        if (argc >= 3 && std::strcmp(argv[1], "--child-shown") == 0)
            return child(argc, argv, argv[2], true);
        if (argc >= 3 && std::strcmp(argv[1], "--child-main-alone") == 0)
            return mainAloneChild(argc, argv, argv[2]);
        if (argc >= 2 && std::strcmp(argv[1], "--child-bare") == 0) return bareChild(argc, argv);
        return driver(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 2;
    }
}
