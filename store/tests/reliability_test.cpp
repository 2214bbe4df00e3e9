// Rows kept through faults: a writer killed at random moments, two writers at once, and damaged or
// unusual table files, which give a clear error or a correct read and never a crash or a huge
// allocation.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "fixture.h"
#include "store/dbf_header.h"
#include "store/dbf_image.h"
#include "store/dbf_writer.h"
#include "store/engine_error.h"
#include "store/memory_limit.h"
#include "store/query.h"
#include "store/table.h"

#if defined(__SANITIZE_ADDRESS__)
#define SERMOVOX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SERMOVOX_SANITIZED 1
#endif
#endif

namespace store {
namespace {

using testing::cp;
using testing::utf;

// The rows of a table file as "LAT|RUS" (UTF-8), read through the table object.
std::vector<std::string> tableRows(const std::filesystem::path& folder, const std::string& name) {
    Table t(folder);
    t.setName(name);
    t.open();
    std::vector<std::string> rows;
    for (size_t r = 0; r < t.rowCount(); ++r)
        rows.push_back(utf(t.fieldText(r, 0)) + "|" + utf(t.fieldText(r, 1)));
    return rows;
}

std::string rowText(int writer, int n) {
    std::string text = "w";
    text.append(std::to_string(writer)).append(" n").append(std::to_string(n));
    return text.append("|запись ").append(std::to_string(n));
}

// What work returns, run in a child process that has 20 s and, unless sanitized, 256 MB of data, so
// that a hang, an abort or an allocation sized by a file fails the test rather than the machine. A
// child that ends otherwise gives "signal N" or "uncaught: what". Sanitizer runtimes reserve
// address space beyond any such limit, so under them the limit is left off.
std::string inChild(const std::function<std::string()>& work) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        alarm(20);
#ifndef SERMOVOX_SANITIZED
        rlimit limit{256u << 20, 256u << 20};
        setrlimit(RLIMIT_DATA, &limit);
#endif
        std::string text;
        try {
            text = work();
        } catch (const std::exception& e) {
            text = std::string("uncaught: ") + e.what();
        }
        (void)!write(out[1], text.data(), text.size());
        _exit(0);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return text;
}

// The message of the engine error work throws, in UTF-8; "no error" when it throws none.
std::string engineError(const std::function<void()>& work) {
    try {
        work();
    } catch (const EngineError& e) {
        return utf(e.what());
    }
    return "no error";
}

// A file of size bytes that starts with head; the rest is a hole that takes no disk.
void writeSparse(const std::filesystem::path& path, const std::string& head, uint64_t size) {
    testing::writeFile(path, head);
    std::filesystem::resize_file(path, size);
}

// In a child process: posts rows writer/first, writer/first+1, ... to ruslatx.dbf one by one and
// writes each number on the pipe once post() has returned; stops after count rows (never, if 0).
[[noreturn]] void postRows(const std::filesystem::path& folder, int writer, int first, int count,
                           int ackFd) {
    try {
        Table t(folder);
        t.setName("ruslatx");
        t.open();
        for (int n = first; count == 0 || n < first + count; ++n) {
            std::string text = rowText(writer, n);
            size_t bar = text.find('|');
            t.append();
            t.setFieldText(0, cp(text.substr(0, bar)));
            t.setFieldText(1, cp(text.substr(bar + 1)));
            for (;;) {
                try {
                    t.post();
                    break;
                } catch (
                    const EngineError& e) {  // locked by the other writer for too long: try again
                    if (utf(e.what()).find("заблокирована") == std::string::npos) throw;
                }
            }
            if (write(ackFd, &n, sizeof n) != sizeof n) _exit(3);
        }
        _exit(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "writer %d: %s\n", writer, utf(e.what()).c_str());
        _exit(2);
    }
}

TEST(CrashSafety, EveryAcknowledgedRowSurvivesAKillAtARandomMoment) {
    testing::TempDir dir;
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    std::mt19937 random(20240601);
    std::vector<std::string> expected;  // what the table must hold: every row acknowledged so far
    int next = 0, kills = 0, inFlight = 0;
    auto started = std::chrono::steady_clock::now();
    for (int round = 0;
         round < 150 && std::chrono::steady_clock::now() - started < std::chrono::seconds(12);
         ++round) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            postRows(dir.path(), 0, next, 0, acks[1]);
        }
        close(acks[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        ++kills;
        int n;
        while (read(acks[0], &n, sizeof n) == sizeof n) {
            ASSERT_EQ(n, next);
            expected.push_back(rowText(0, n));
            ++next;
        }
        close(acks[0]);

        std::vector<std::string> rows = tableRows(dir.path(), "ruslatx");  // opens without an error
        ASSERT_GE(rows.size(), expected.size()) << "round " << round;
        EXPECT_EQ(std::vector<std::string>(rows.begin(),
                                           rows.begin() + static_cast<long>(expected.size())),
                  expected)
            << "round " << round;
        // At most the row being posted when the kill came, and then intact.
        ASSERT_LE(rows.size(), expected.size() + 1) << "round " << round;
        if (rows.size() > expected.size()) {
            EXPECT_EQ(rows.back(), rowText(0, next)) << "round " << round;
            expected.push_back(rows.back());
            ++next;
            ++inFlight;
        }
    }
    EXPECT_GE(kills, 20);
    EXPECT_GT(expected.size(), 0u);
    ::testing::Test::RecordProperty("rounds", kills);
    ::testing::Test::RecordProperty("rows", static_cast<int>(expected.size()));
    ::testing::Test::RecordProperty("rows_in_flight_at_the_kill", inFlight);
}

TEST(TwoWriters, PostingToOneTableAtOnceLosesNoRow) {
    testing::TempDir dir;
    testing::writeTable(dir.path(), "ruslatx.dbf", {{"domus, us f", "дом"}});
    constexpr int kRows = 40;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            int sink[2];
            if (pipe(sink) != 0) _exit(4);
            postRows(dir.path(), w + 1, 0, kRows, sink[1]);  // 40 acknowledgements fit in a pipe
        }
    }
    for (pid_t child : writers) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }
    std::vector<std::string> rows = tableRows(dir.path(), "ruslatx");
    ASSERT_EQ(rows.size(), 1u + 2 * kRows);
    EXPECT_EQ(rows[0], "domus, us f|дом");
    // Each writer's rows are all there, once, in the order it posted them.
    for (int w = 1; w <= 2; ++w) {
        std::vector<std::string> own;
        for (const auto& r : rows)
            if (r.rfind(rowText(w, 0).substr(0, 3), 0) == 0) own.push_back(r);
        std::vector<std::string> expected;
        for (int n = 0; n < kRows; ++n) expected.push_back(rowText(w, n));
        EXPECT_EQ(own, expected) << "writer " << w;
    }
}

TEST(TwoPrograms, AChangeAnotherProgramPostedIsNeverOverwritten) {
    // Both show a row; the other program posts a change to RUS, then this one posts its change to
    // LAT: refused, and the other program's change stays.
    testing::TempDir dir;
    testing::writeTable(dir.path(), "ruslatx.dbf", {{"domus, us f", "дом"}});
    Table mine(dir.path());
    mine.setName("ruslatx");
    mine.open();
    EXPECT_EQ(inChild([&] {
                  Table theirs(dir.path());
                  theirs.setName("ruslatx");
                  theirs.open();
                  theirs.edit();
                  theirs.setFieldText(1, cp("дом, жилище"));
                  theirs.post();
                  return std::string("posted");
              }),
              "posted");
    mine.edit();
    mine.setFieldText(0, "domus, i f");
    std::string message = engineError([&] { mine.post(); });
    EXPECT_NE(message.find("запись изменена или удалена другой программой, правка не сохранена"),
              std::string::npos)
        << message;
    EXPECT_EQ(mine.state(), Table::State::Edit);
    EXPECT_EQ(tableRows(dir.path(), "ruslatx"),
              std::vector<std::string>{"domus, us f|дом, жилище"});
}

TEST(FullDisk, ARefusedAppendLeavesTheFileAsItWas) {
    // The file may grow by 30 bytes only: the new row is cut short, as on a disk that fills up.
    testing::TempDir dir;
    testing::writeTable(dir.path(), "ruslatx.dbf", {{"domus, us f", "дом"}});
    const std::string before = testing::readFile(dir / "ruslatx.dbf");
    std::string message = inChild([&] {
        rlimit limit{before.size() + 30, before.size() + 30};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        Table t(dir.path());
        t.setName("ruslatx");
        t.open();
        t.append();
        t.setFieldText(0, "ignis, is m");
        return engineError([&] { t.post(); });
    });
    EXPECT_EQ(message, "Таблица \"ruslatx.dbf\": запись не удалась: файл слишком велик.");
    // No part of the row stays, and the end mark is back.
    EXPECT_EQ(testing::readFile(dir / "ruslatx.dbf"), before);
}

TEST(ReadersAndAWriter, ReadingWhileAnotherProgramPostsNeverFails) {
    // Statements and table objects read the table over and over while another process appends to
    // it: every read succeeds and sees no fewer rows than the one before.
    testing::TempDir dir;
    testing::writeTable(dir.path(), "ruslat.dbf", {{"aqua, ae f", "вода"}});
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        int sink[2];
        if (pipe(sink) != 0) _exit(4);
        fcntl(sink[1], F_SETFL, O_NONBLOCK);
        postRows(dir.path(), 1, 0, 0, sink[1]);  // until killed; a full pipe ends it with status 3
    }
    struct StopWriter {
        pid_t pid;
        ~StopWriter() {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } stop{writer};
    size_t lastQuery = 0, lastTable = 0;
    int reads = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until) {
        Query q(dir.path());
        q.setText(
            "SELECT lat,rus FROM ruslat.dbf UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat");
        ASSERT_NO_THROW(q.open()) << "after " << reads << " reads";
        ASSERT_GE(q.recordCount(), lastQuery);
        lastQuery = q.recordCount();
        std::vector<std::string> rows;
        ASSERT_NO_THROW(rows = tableRows(dir.path(), "ruslatx")) << "after " << reads << " reads";
        ASSERT_GE(rows.size(), lastTable);
        lastTable = rows.size();
        reads += 2;
    }
    EXPECT_GT(lastTable, 0u);
    ::testing::Test::RecordProperty("reads", reads);
}

class BadInput : public ::testing::Test {
  protected:
    // A record of LAT C 10 and RUS C 8: the flag byte and both texts, blank-padded.
    static std::string record(char flag, std::string lat, std::string rus) {
        std::string r(1, flag);
        r.append(lat).resize(11, ' ');
        r.append(rus).resize(19, ' ');
        return r;
    }

    // A table file of LAT C 10 and RUS C 8 with the given records, the header claiming count rows.
    void writeRaw(const std::string& name, const std::vector<std::string>& records,
                  uint32_t count) {
        std::string bytes = dbf::encodeHeader({{"LAT", 10}, {"RUS", 8}}, count);
        for (const auto& r : records) bytes += r;
        bytes += '\x1A';
        testing::writeFile(dir / name, bytes);
    }

    // The rows of a statement over ruslat.dbf and ruslatx.dbf, as "first|second" byte strings.
    std::vector<std::string> rows(const std::string& where = "") {
        Query q(dir.path());
        q.setText("SELECT lat,rus FROM ruslat.dbf " + where +
                  " UNION SELECT lat,rus FROM ruslatx.dbf " + where + " ORDER BY lat");
        q.open();
        std::vector<std::string> out;
        for (size_t i = 0; i < q.recordCount(); ++i)
            out.push_back(std::string(q.result().text(i, 0)) + "|" +
                          std::string(q.result().text(i, 1)));
        return out;
    }

    // The message of the engine error that opening a statement and the table object give.
    std::pair<std::string, std::string> errors() {
        std::pair<std::string, std::string> messages;
        try {
            rows();
        } catch (const EngineError& e) {
            messages.first = utf(e.what());
        }
        try {
            tableRows(dir.path(), "ruslat.dbf");
        } catch (const EngineError& e) {
            messages.second = utf(e.what());
        }
        return messages;
    }

    // Both messages, a line each, as a child process (see inChild) gets them.
    std::string errorsInChild() {
        return inChild([this] {
            auto [query, table] = errors();
            return query + "\n" + table;
        });
    }

    testing::TempDir dir;
};

TEST_F(BadInput, ValuesHoldingNulAndEndMarkBytesReadBackExactly) {
    using namespace std::string_literals;
    writeRaw("ruslat.dbf",
             {record(' ', "a\0b"s, "\x1A"), record(' ', "x\x1Ay", "z\0"s),
              record(' ', "\x1A", "y\0\0\0\0\0\0\0"s), record('*', "deleted", "row")},
             4);
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    std::vector<std::string> expected = {"\x1A|y"s, "a\0b|\x1A"s,
                                         "x\x1Ay|z"s};  // padding NULs are no part of a value
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(rows("WHERE UPPER(lat) LIKE UPPER(\"A_B\")"), std::vector<std::string>{"a\0b|\x1A"s});
    EXPECT_EQ(rows("WHERE UPPER(rus) LIKE (\"\x1A\")"), std::vector<std::string>{"a\0b|\x1A"s});
    EXPECT_EQ(tableRows(dir.path(), "ruslat.dbf"),
              (std::vector<std::string>{"a\0b|\x1A"s, "x\x1Ay|z"s, "\x1A|y"s}));
}

TEST_F(BadInput, AHeaderClaimingMoreRowsThanTheFileHoldsIsRefused) {
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    const std::string expected = "Таблица \"ruslat.dbf\": файл короче, чем его записи.";
    for (uint32_t count : {3u, 1000000u, 0x80000000u, 0xFFFFFFFFu}) {
        writeRaw("ruslat.dbf", {record(' ', "aqua", "aqua"), record(' ', "terra", "terra")}, count);
        EXPECT_EQ(errors(), std::make_pair(expected, expected)) << "row count " << count;
    }
}

TEST_F(BadInput, AHeaderIsJudgedFromItsFirstBytesTheSameEverywhere) {
    // No header is longer than 65,535 bytes: a terminator in the slot just past that shows a header
    // length too short, and one farther on is no terminator of a header at all.
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    std::string bytes = dbf::encodeHeader({{"LAT", 10}, {"RUS", 8}}, 0);
    dbf::writeU16(&bytes[dbf::kHeaderLengthOffset], 65535);
    bytes.resize(dbf::kHeaderSize);
    struct Case {
        size_t terminatorAt;  // 0: none
        const char* message;
    };
    for (Case c : {Case{65568, "длина заголовка не согласуется"}, Case{67232, "нет признака конца"},
                   Case{0, "нет признака конца"}}) {
        std::string file = bytes + std::string(70000, 'X');
        if (c.terminatorAt) file[c.terminatorAt] = '\x0D';
        testing::writeFile(dir / "ruslat.dbf", file);
        std::string expected;
        try {
            dbf::Image::load(dir / "ruslat.dbf");
        } catch (const EngineError& e) {
            expected = utf(e.what());
        }
        EXPECT_NE(expected.find(c.message), std::string::npos)
            << c.terminatorAt << ": " << expected;
        EXPECT_EQ(errors(), std::make_pair(expected, expected)) << c.terminatorAt;
    }
}

TEST_F(BadInput, DamagedHeadersOfHugeFilesAreJudgedFromTheHeaderAlone) {
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    struct Case {
        const char* name;
        void (*damage)(std::string&);
        const char* fault;
    };
    const Case cases[] = {
        {"version 0xFF", [](std::string& b) { b[0] = '\xFF'; }, "неизвестная версия формата 0xFF"},
        {"no terminator", [](std::string& b) { b.back() = ' '; }, "нет признака конца"},
        {"field width 0", [](std::string& b) { b[dbf::kHeaderSize + dbf::kWidthOffset] = 0; },
         "поле LAT имеет недопустимую ширину 0"},
    };
    for (const Case& c : cases) {
        std::string header = dbf::encodeHeader({{"LAT", 10}, {"RUS", 8}}, 1000);
        c.damage(header);
        writeSparse(dir / "ruslat.dbf", header, uint64_t{3} << 30);
        std::string messages = errorsInChild();
        std::string expected = "Таблица \"ruslat.dbf\": " + std::string(c.fault);
        EXPECT_EQ(messages.find(expected), 0u) << c.name << ": " << messages;
        EXPECT_NE(messages.find("\n" + expected), std::string::npos) << c.name << ": " << messages;
    }
}

TEST_F(BadInput, TablesAndResultsTooLargeForMemoryAreEngineErrors) {
    // A valid table of 2^32 - 1 one-letter rows (13 GB, all of it a hole): every row is a result.
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    std::string header = dbf::encodeHeader({{"LAT", 1}, {"RUS", 1}}, 0xFFFFFFFFu);
    writeSparse(dir / "ruslat.dbf", header, header.size() + uint64_t{3} * 0xFFFFFFFFu + 1);
    const std::string resultTooLarge = kResultTooLarge;
    const std::string tableTooLarge =
        "Таблица \"ruslat.dbf\": таблица слишком велика: для нее не хватает памяти.";
    EXPECT_EQ(errorsInChild(), resultTooLarge + "\n" + tableTooLarge);
#ifndef SERMOVOX_SANITIZED
    // A result that outgrows memory as it is collected (the child has 256 MB).
    header = dbf::encodeHeader({{"LAT", 1}, {"RUS", 1}}, 300000000u);
    writeSparse(dir / "ruslat.dbf", header, header.size() + uint64_t{3} * 300000000u + 1);
    EXPECT_EQ(
        inChild([&] { return engineError([&] { rows("WHERE UPPER(lat) LIKE UPPER(\"%\")"); }); }),
        resultTooLarge);
#endif
}

TEST_F(BadInput, OnlyRegularFilesAreTables) {
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    const std::string notAFile =
        "Таблица \"ruslat.dbf\": это не обычный файл (канал, устройство или сокет).";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::string message;
    };
    const Case cases[] = {
        {"pipe", [](const auto& p) { mkfifo(p.c_str(), 0644); }, notAFile},
        {"device", [](const auto& p) { std::filesystem::create_symlink("/dev/null", p); },
         notAFile},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); },
         "Таблица \"ruslat.dbf\": это папка, а не файл."},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir / "ruslat.dbf");
        c.make(dir / "ruslat.dbf");
        EXPECT_EQ(errorsInChild(), c.message + "\n" + c.message) << c.name;
    }
}

TEST_F(BadInput, ARowCountOf2To31AllocatesNothingLarge) {
    // In a child limited to 256 MB of data, so that an attempt to allocate by the row count would
    // fail there with std::bad_alloc rather than pass unseen.
    writeRaw("ruslat.dbf", {record(' ', "aqua", "aqua")}, 0x80000000u);
    testing::writeTable(dir.path(), "ruslatx.dbf", {});
    const std::string shortFile = "Таблица \"ruslat.dbf\": файл короче, чем его записи.";
    EXPECT_EQ(errorsInChild(), shortFile + "\n" + shortFile);
}

}  // namespace
}  // namespace store
