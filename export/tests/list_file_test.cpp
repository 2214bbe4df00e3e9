// The saved list, byte for byte, and failures that never pass for success.
#include "export/list_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "store/engine_error.h"
#include "store/tests/fixture.h"

namespace exporter {
namespace {

using store::testing::cp;

// A list in memory, walked as the result list is.
using Pairs = std::vector<std::pair<std::string, std::string>>;

class Rows : public RowSource {
  public:
    explicit Rows(Pairs rows) : rows_(std::move(rows)) {}
    size_t recordCount() override { return rows_.size(); }
    void first() override { at_ = 0; }
    void next() override {
        if (at_ + 1 < rows_.size()) ++at_;
    }
    std::string firstText() override { return rows_.empty() ? "" : rows_[at_].first; }
    std::string secondText() override { return rows_.empty() ? "" : rows_[at_].second; }
    size_t at_ = 0;

  private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

class ListFileTest : public ::testing::Test {
  protected:
    std::string save(const std::string& key, Rows&& rows) { return save(key, rows); }
    std::string save(const std::string& key, Rows& rows) {
        saveList((dir / "out.txt").string(), key, rows);
        return store::testing::readFile(dir / "out.txt");
    }
    store::testing::TempDir dir;
};

const std::string kRuleLine = std::string(78, '-');

TEST_F(ListFileTest, WorkedExampleByteForByte) {
    std::string file =
        save("temp", Rows({{"templum, i n", cp("храм")}, {"tempus, oris n", cp("время")}}));
    EXPECT_EQ(file, "[Sermovox 1.0] Searching keys: \"temp\". Records found: 2.\r\n\r\n" +
                        kRuleLine + "\r\n" + "templum, i n" + std::string(38, ' ') + cp("храм") +
                        "\r\n" + "tempus, oris n" + std::string(36, ' ') + cp("время") + "\r\n" +
                        kRuleLine);
}

TEST_F(ListFileTest, EmptyListAndEmptyKey) {
    EXPECT_EQ(save("", Rows(Pairs{})),
              "[Sermovox 1.0] Searching keys: \"\". Records found: 0.\r\n\r\n" + kRuleLine +
                  "\r\n" + kRuleLine);
}

TEST(ListFile, RowLinesPadTheFirstTextToFiftyCharacters) {
    struct Case {
        size_t firstLength;
        size_t blanks;
    };
    for (Case c : {Case{0, 50}, Case{49, 1}, Case{50, 0}, Case{60, 0}}) {
        std::string first(c.firstLength, 'a');
        EXPECT_EQ(rowLine(first, "b"), first + std::string(c.blanks, ' ') + "b\r\n")
            << c.firstLength;
    }
    EXPECT_EQ(rowLine("x", ""), "x" + std::string(49, ' ') + "\r\n");
}

TEST_F(ListFileTest, BytesAreWrittenUnchangedAndTheCountMatchesTheLines) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back({"\"q\" %_\\" + std::to_string(i), "\x98\xFF\x01"});
    Rows source(rows);
    std::string file = save("a\"b", source);
    EXPECT_EQ(file.rfind("[Sermovox 1.0] Searching keys: \"a\"b\". Records found: 1000.\r\n", 0),
              0u);
    size_t lines = 0;
    for (size_t at = file.find("\r\n"); at != std::string::npos; at = file.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 3u + 1000u);
    EXPECT_NE(file.find("\"q\" %_\\999" + std::string(50 - 10, ' ') + "\x98\xFF\x01\r\n"),
              std::string::npos);
    EXPECT_EQ(source.at_, 999u);  // the walk ends on the last row
}

TEST(ListFile, FailuresAreErrorsNeverSuccess) {
    Rows rows(Pairs{{"a", "b"}});
    EXPECT_THROW(saveList("/dev/full", "k", rows), store::EngineError);
    EXPECT_THROW(saveList("/nonexistent-folder/out.txt", "k", rows), store::EngineError);
    try {
        saveList("/nonexistent-folder/out.txt", "k", rows);
    } catch (const store::EngineError& e) {
        EXPECT_EQ(store::testing::utf(e.what()),
                  "Файл \"/nonexistent-folder/out.txt\": не удается создать файл: файл не найден.");
    }
}

// The message of the engine error that saving gives in a child process, which has 10 s: a save that
// waits on a pipe fails the test instead of hanging it.
std::string saveError(const std::function<void()>& limit, const std::string& path) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        alarm(10);
        limit();
        std::string message = "saved";
        try {
            Rows rows(Pairs(1000, {"templum, i n", cp("храм")}));
            saveList(path, "temp", rows);
        } catch (const store::EngineError& e) {
            message = store::testing::utf(e.what());
        }
        (void)!write(out[1], message.data(), message.size());
        _exit(0);
    }
    close(out[1]);
    std::string message;
    char buffer[1024];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) : message;
}

TEST_F(ListFileTest, OnlyARegularFileIsWrittenAndAFullDiskIsAnError) {
    std::string pipe = (dir / "pipe.txt").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string notAFile =
        "не удается создать файл: это не обычный файл (канал, устройство или сокет).";
    struct Case {
        std::string path;
        std::function<void()> limit;
        std::string message;
    };
    const Case cases[] = {
        {pipe, [] {}, notAFile},  // nobody reads it
        {"/dev/null", [] {}, notAFile},
        {(dir / "out.txt").string(),
         [] {
             // The file may grow to 1000 bytes, as on a disk that fills up.
             rlimit small{1000, 1000};
             setrlimit(RLIMIT_FSIZE, &small);
             signal(SIGXFSZ, SIG_IGN);
         },
         "запись не удалась: файл слишком велик."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saveError(c.limit, c.path), "Файл \"" + c.path + "\": " + c.message);
}

TEST_F(ListFileTest, ACountThatFailsLeavesTheCreatedFileEmpty) {
    struct Closed : Rows {
        Closed() : Rows(Pairs{}) {}
        size_t recordCount() override {
            throw store::EngineError("Операция невозможна: запрос закрыт.");
        }
    } closed;
    EXPECT_THROW(saveList((dir / "out.txt").string(), "k", closed), store::EngineError);
    EXPECT_TRUE(std::filesystem::exists(dir / "out.txt"));
    EXPECT_EQ(std::filesystem::file_size(dir / "out.txt"), 0u);
}

}  // namespace
}  // namespace exporter
