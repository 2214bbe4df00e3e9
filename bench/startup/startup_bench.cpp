// Start-up speed of the real program at scale.
//
//   startup_bench [--rows N] [--extra-rows N] [--runs K] [--shipped DIR] [--work DIR] [--no-forms]
//   startup_bench --smoke          (a quick run on tiny tables, for the test command)
//
// For two sets of tables (the shipped ones, and a synthetic dictionary of N rows, 1,000,000 by
// default, with the shipped proverbs), it starts a fresh process K times. Each process does what
// the program entry does (splash, the five windows in their order, the main window shown) on the
// offscreen platform and reports back:
//   - listed: the time from just before the process was spawned until the main window's grid has
//     finished its first paint with the whole dictionary in its result list (its row count equal
//     to the statement's record count);
//   - peak RSS: the process's high-water resident set (VmHWM);
//   - how the grid answers at that size: "В конец" (the last row made current, scrolled into view
//     and painted), "В начало", the scroll bar dragged to the end, and one Page Down.
// Start-up is measured in a separate process each time, so nothing is warm but the file cache.
// --no-forms leaves out the index of Latin forms and the forms window, for the figures without them.
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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

#include "about.h"
#include "edit.h"
#include "forms.h"
#include "forms_index.h"
#include "reading_start.h"
#include "help.h"
#include "main.h"
#include "result_grid.h"
#include "result_model.h"
#include "splash.h"
#include "synthetic.h"
#include "tch.h"
#include "windows.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC: one clock for parent and child

namespace {

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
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

int child(int argc, char** argv, const fs::path& folder) {
    // The program entry's order (shell/program.cpp), on the offscreen platform given by -platform.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sermovox"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/reference/icons/sermovox-48.png")));
    auto splash = std::make_unique<TF_splash>();
    splash->show();
    splash->raise();
    splash->repaint();
    QApplication::processEvents();
    const bool withForms = !(argc >= 4 && std::strcmp(argv[3], "--no-forms") == 0);
    forms::Index formsIndex(folder);
    try {
        F_main = new TF_main(folder);
        F_tch = new TF_tch;
        F_about = new TF_about;
        F_help = new TF_help;
        F_edit = new TF_edit(folder);
        if (withForms) F_forms = new TF_forms(formsIndex);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 1;
    }
    long long madeNs = nowNs();
    splash.reset();

    std::map<std::string, std::string> report;
    ResultGrid* grid = F_main->DBGrid;
    FirstPaint firstPaint([&] {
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
    if (withForms) forms::startReadingAfterFirstPaint(formsIndex, F_main->DBGrid->viewport());
    int result = QApplication::exec();
    report["made_ns"] = std::to_string(madeNs);
    report["hwm_kb"] = std::to_string(peakRssKb());

    delete F_forms;
    delete F_edit;
    delete F_help;
    delete F_about;
    delete F_tch;
    delete F_main;
    for (const auto& [key, value] : report) std::printf("%s=%s\n", key.c_str(), value.c_str());
    std::fflush(stdout);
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

bool withForms = true;

Run measure(const std::string& self, const fs::path& folder) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The platform's chatter goes to a file, shown only when the process fails.
    std::string errors = (fs::temp_directory_path() / ("sermovox-startup-" + std::to_string(getpid()) + ".err")).string();
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string folderText = folder.string();
    std::vector<char*> args{const_cast<char*>(self.c_str()), const_cast<char*>("--child"), folderText.data()};
    if (!withForms) args.push_back(const_cast<char*>("--no-forms"));
    for (const char* more : {"-platform", "offscreen"}) args.push_back(const_cast<char*>(more));
    args.push_back(nullptr);
    long long spawnNs = nowNs();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(rc));
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream errorFile(errors);
    std::string errorText((std::istreambuf_iterator<char>(errorFile)), std::istreambuf_iterator<char>());
    fs::remove(errors);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measured process failed:\n" + errorText);

    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    auto number = [&](const char* key) {
        auto it = values.find(key);
        if (it == values.end()) throw std::runtime_error(std::string("the measured process did not report ") + key);
        return std::stod(it->second);
    };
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

double tablesMb(const fs::path& folder) {
    uintmax_t bytes = 0;
    for (const char* name : {"ruslat.dbf", "ruslatx.dbf", "proverb.dbf", "proverbx.dbf"}) bytes += fs::file_size(folder / name);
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
    std::printf("  (made %zu + %zu dictionary rows in %.1f s)\n", rows, extraRows, msSince(start) / 1000.0);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Target {
    double listedMs;
    double rssFactor;  // peak RSS at most this many times the tables' size; 0: none
};

// Runs one case; false when a run did not list the whole dictionary or a target was missed.
bool runCase(const std::string& self, const char* title, const fs::path& folder, int runs, Target target) {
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
    std::printf("  listed after      median %7.1f ms   worst %7.1f ms   (windows made: median %.1f ms)\n",
                median(listed), worstListed, median(pick(&Run::madeMs)));
    std::printf("  peak RSS          median %7.1f MB   worst %7.1f MB   (%.2f x the tables)\n", median(rss), worstRss,
                worstRss / size);
    std::printf("  \"В конец\"         median %7.1f ms   \"В начало\" %.1f ms   scroll bar to the end %.1f ms   "
                "Page Down %.1f ms\n",
                median(pick(&Run::toEndMs)), median(pick(&Run::toStartMs)), median(pick(&Run::scrollEndMs)),
                median(pick(&Run::pageDownMs)));
    bool ok = whole;
    if (!whole) std::printf("  MISSED: the grid did not list the whole dictionary, or \"В конец\" missed the last row\n");
    if (target.listedMs > 0) {
        bool met = median(listed) <= target.listedMs;
        std::printf("  target: listed within %.0f ms: %s\n", target.listedMs, met ? "met" : "MISSED");
        ok = ok && met;
    }
    if (target.rssFactor > 0) {
        bool met = worstRss <= target.rssFactor * size;
        std::printf("  target: peak RSS at most %.0f x the tables (%.1f MB): %s\n", target.rssFactor,
                    target.rssFactor * size, met ? "met" : "MISSED");
        ok = ok && met;
    }
    return ok;
}

int driver(int argc, char** argv) {
    size_t rows = 1'000'000;
    size_t extraRows = 1'000;
    int runs = 5;
    bool smoke = false;
    fs::path shipped = SERMOVOX_SHIPPED_TABLES;
    fs::path work;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--rows") rows = std::stoul(value());
        else if (a == "--extra-rows") extraRows = std::stoul(value());
        else if (a == "--runs") runs = std::stoi(value());
        else if (a == "--shipped") shipped = value();
        else if (a == "--work") work = value();
        else if (a == "--smoke") smoke = true;
        else if (a == "--no-forms") withForms = false;
        else throw std::runtime_error("unknown argument " + a);
    }
    if (smoke) {
        rows = 2000;
        extraRows = 20;
        runs = 1;
    }
    std::string self = fs::canonical("/proc/self/exe").string();
    bool ownWork = work.empty();
    if (ownWork) work = fs::temp_directory_path() / ("sermovox-startup-" + std::to_string(getpid()));
    bool ok = true;
    try {
        // Targets are judged on full runs only; the smoke run checks that everything works.
        ok = runCase(self, "shipped tables", shipped, runs, smoke ? Target{0, 0} : Target{300, 0}) && ok;
        fs::path synthetic = work / ("rows-" + std::to_string(rows));
        makeTables(synthetic, shipped, rows, extraRows);
        ok = runCase(self, "synthetic dictionary", synthetic, runs, smoke ? Target{0, 0} : Target{1500, 2}) && ok;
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
        if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return child(argc, argv, argv[2]);
        return driver(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 2;
    }
}
