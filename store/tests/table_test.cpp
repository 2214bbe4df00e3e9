// The table object: browsing, the editing states, and writes that reach the disk at once.
#include "store/table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <utility>

#include "fixture.h"
#include "store/dbf_header.h"
#include "store/dbf_image.h"
#include "store/dbf_writer.h"
#include "store/engine_error.h"
#include "store/query.h"

namespace store {
namespace {

using testing::cp;
using testing::utf;

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::writeTable(dir.path(), "ruslat.dbf", {{"aqua, ae f", "вода"}}, 60, 120);
        testing::writeTable(dir.path(), "ruslatx.dbf",
                            {{"domus, us f", "дом"}, {"via, ae f", "дорога"}});
        table.setName("ruslatx");
        table.open();
    }

    // What the file on disk holds now, read by a fresh image: "LAT|RUS" of the rows not deleted.
    std::vector<std::string> onDisk() {
        auto image = dbf::Image::load(dir / "ruslatx.dbf");
        std::vector<std::string> rows;
        for (size_t r = 0; r < image.rowCount(); ++r)
            if (!image.isDeleted(r))
                rows.push_back(utf(std::string(image.value(r, image.latField()))) + "|" +
                               utf(std::string(image.value(r, image.rusField()))));
        return rows;
    }

    size_t searchCount(const std::string& word) {
        Query q(dir.path());
        q.setText("SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER(\"" + word +
                  "%\") UNION SELECT lat,rus FROM ruslatx.dbf WHERE UPPER(lat) LIKE UPPER(\"" +
                  word + "%\") ORDER BY lat");
        q.open();
        return q.recordCount();
    }

    // Another table object on the same file stands for another program.
    void other(const std::function<void(Table&)>& change) {
        Table t(dir.path());
        t.setName("ruslatx");
        t.open();
        change(t);
    }

    void type(const std::string& lat, const std::string& rus) {
        table.setFieldText(*table.fieldIndex("LAT"), cp(lat));
        table.setFieldText(*table.fieldIndex("RUS"), cp(rus));
    }

    testing::TempDir dir;
    Table table{dir.path()};
};

TEST_F(TableTest, OpensByNameAndReadsFieldsByNumber) {
    EXPECT_EQ(table.fileName(), "ruslatx.dbf");
    EXPECT_EQ(table.recordCount(), 2u);
    EXPECT_EQ(table.fieldText(0), "domus, us f");
    table.moveBy(5);
    EXPECT_TRUE(table.atEnd());
    EXPECT_EQ(utf(table.fieldText(1)), "дорога");
    EXPECT_THROW(table.fieldText(2), EngineError);
    EXPECT_THROW(table.setName("proverbx"), EngineError);  // only while closed
}

TEST_F(TableTest, ContentsReadAheadOpenTheTableAsItsOwnReadingWould) {
    Table::Contents contents = Table::read(dir.path(), "ruslatx");
    // Another program changes the file after the reading ahead and before the table opens.
    other([](Table& t) {
        t.edit();
        t.setFieldText(1, cp("дом, здание"));
        t.post();
    });
    Table ahead(dir.path());
    ahead.setName("ruslatx");
    ahead.open(std::move(contents));
    EXPECT_EQ(ahead.recordCount(), 2u);
    EXPECT_EQ(utf(ahead.fieldText(1)), "дом");  // as it was read
    // The writes check the file against what was read, as after open().
    ahead.edit();
    ahead.setFieldText(1, cp("жилище"));
    EXPECT_THROW(ahead.post(), EngineError);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"domus, us f|дом, здание", "via, ae f|дорога"}));

    EXPECT_THROW(Table::read(dir.path(), "proverbx"), EngineError);
}

TEST_F(TableTest, AppendedRowIsOnDiskAndFoundByTheNextStatement) {
    EXPECT_EQ(searchCount("ignis"), 0u);
    table.append();
    type("ignis, is m   ", "огонь");  // blanks typed at the end are not kept
    EXPECT_EQ(table.state(), Table::State::Insert);
    EXPECT_EQ(searchCount("ignis"), 0u);  // not before it is posted
    table.post();
    EXPECT_EQ(table.state(), Table::State::Browse);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"domus, us f|дом", "via, ae f|дорога",
                                                  "ignis, is m|огонь"}));
    EXPECT_EQ(searchCount("ignis"), 1u);
}

TEST_F(TableTest, ChangedAndDeletedRowsReachTheDisk) {
    table.next();
    table.edit();
    type("via, ae f", "дорога, путь");
    table.post();
    table.first();
    table.deleteRow();
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"via, ae f|дорога, путь"}));
    EXPECT_EQ(table.recordCount(), 1u);
    EXPECT_EQ(searchCount("domus"), 0u);
    table.refresh();
    EXPECT_EQ(utf(table.fieldText(1)), "дорога, путь");
}

TEST_F(TableTest, MovingStoresAChangedRowAndDropsAnUntouchedOne) {
    table.insert();
    table.next();  // untouched new row: dropped
    EXPECT_EQ(table.recordCount(), 2u);
    table.first();
    table.edit();
    type("domus, us f", "дом, жилище");
    table.next();  // changed row: stored
    EXPECT_EQ(onDisk()[0], "domus, us f|дом, жилище");
    table.append();
    type("x", "y");
    table.cancel();
    EXPECT_EQ(onDisk().size(), 2u);
}

TEST_F(TableTest, CloseDropsWhatWasNotPosted) {
    table.append();
    type("x", "y");
    table.close();
    EXPECT_EQ(onDisk().size(), 2u);
}

TEST_F(TableTest, EditInAnEmptyTableStartsANewRow) {
    testing::writeTable(dir.path(), "proverbx.dbf", {}, 150, 250);
    Table empty(dir.path());
    empty.setName("proverbx.dbf");
    empty.open();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.fieldText(0), "");
    empty.edit();
    EXPECT_EQ(empty.state(), Table::State::Insert);
}

TEST_F(TableTest, TextLongerThanTheFieldIsRefused) {
    table.append();
    EXPECT_NO_THROW(table.setFieldText(0, std::string(45, 'a')));
    try {
        table.setFieldText(0, std::string(46, 'a'));
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(utf(e.what()),
                  "Таблица \"ruslatx.dbf\": значение длиннее поля LAT (45 символов).");
    }
    EXPECT_EQ(table.fieldText(0), std::string(45, 'a'));
}

TEST_F(TableTest, ALockHeldByAnotherProgramFailsThePostAndKeepsTheRow) {
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    if (child == 0) {
        int fd = ::open((dir / "ruslatx.dbf").c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        fcntl(fd, F_SETLKW, &lock);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);

    table.append();
    type("ignis, is m", "огонь");
    try {
        table.post();
        ADD_FAILURE() << "posted under another program's lock";
    } catch (const EngineError& e) {
        EXPECT_EQ(utf(e.what()),
                  "Таблица \"ruslatx.dbf\": таблица заблокирована другой программой.");
    }
    EXPECT_EQ(table.state(), Table::State::Insert);
    EXPECT_EQ(onDisk().size(), 2u);

    (void)!write(release[1], &c, 1);
    waitpid(child, nullptr, 0);
    table.post();  // the user tries again
    EXPECT_EQ(onDisk().size(), 3u);
}

TEST_F(TableTest, ARowAnotherProgramChangedSinceItWasReadIsNeverWritten) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        const char* fault;
        size_t rowsNow;  // rows the table shows once refreshed
    };
    const Case cases[] = {
        {"deleted", [&] { other([](Table& t) { t.deleteRow(); }); }, "запись изменена или удалена",
         1},
        {"changed",
         [&] {
             other([](Table& t) {
                 t.edit();
                 t.setFieldText(1, cp("дом, жилище"));
                 t.post();
             });
         },
         "запись изменена или удалена", 2},
        // Packed in place: the same file holds fewer rows, so row numbers point elsewhere.
        {"packed",
         [&] {
             std::string bytes =
                 dbf::encodeHeader({{"LAT", 45}, {"RUS", 35}}, 1) +
                 dbf::encodeRecord({{"LAT", 45}, {"RUS", 35}}, {"via, ae f", cp("дорога")}, "t") +
                 "\x1A";
             testing::writeFile(dir / "ruslatx.dbf", bytes);
         },
         "записи таблицы переставлены", 1},
        // Replaced by a copy (a backup put back): the same bytes, another file.
        {"replaced",
         [&] {
             testing::writeTable(dir.path(), "ruslatx.dbf",
                                 {{"domus, us f", "дом"}, {"via, ae f", "дорога"}});
         },
         "файл таблицы заменен", 2},
    };
    for (const Case& c : cases) {
        for (bool deleting : {false, true}) {
            testing::writeTable(dir.path(), "ruslatx.dbf",
                                {{"domus, us f", "дом"}, {"via, ae f", "дорога"}});
            table.close();
            table.open();
            c.meanwhile();
            std::string before = testing::readFile(dir / "ruslatx.dbf");
            try {
                if (deleting) {
                    table.deleteRow();
                } else {
                    table.edit();
                    type("domus, us f", "жилище");
                    table.post();
                }
                ADD_FAILURE() << c.name << (deleting ? ", delete" : ", post") << ": written";
            } catch (const EngineError& e) {
                std::string message = utf(e.what());
                std::string notDone = deleting ? "запись не удалена" : "правка не сохранена";
                EXPECT_EQ(message.rfind("Таблица \"ruslatx.dbf\": " + std::string(c.fault) +
                                            " другой программой, " + notDone,
                                        0),
                          0u)
                    << message;
                EXPECT_NE(
                    message.find("кнопка \"Обновить\" покажет таблицу такой, какая она сейчас"),
                    std::string::npos)
                    << message;
            }
            EXPECT_EQ(testing::readFile(dir / "ruslatx.dbf"), before) << c.name;
            EXPECT_EQ(table.state(), deleting ? Table::State::Browse : Table::State::Edit)
                << c.name;
            EXPECT_EQ(table.rowCount(), 2u) << c.name;
            // What the user does next: drops the change and sees the table as it is now.
            table.cancel();
            table.refresh();
            EXPECT_EQ(table.rowCount(), c.rowsNow) << c.name;
        }
    }
}

TEST(TableLayouts, NewRowsHoldEmptyValuesInEveryFieldsOwnLayout) {
    // A Visual FoxPro table: a memo field (a 4-byte binary block number), an integer, a date, and a
    // character field 255 wide, the widest there is.
    std::vector<dbf::FieldSpec> specs = {
        {"LAT", 10}, {"RUS", 255}, {"NOTE", 4}, {"N", 4}, {"D", 8}};
    std::string header = dbf::encodeHeader(specs, 0);
    header[0] = '\x30';
    for (auto [field, type] : {std::pair{2, 'M'}, {3, 'I'}, {4, 'D'}})
        header[dbf::kHeaderSize + field * dbf::kDescriptorSize + dbf::kTypeOffset] = type;
    header.insert(header.size(), std::string(263, '\0'));  // the backlink FoxPro keeps
    dbf::writeU16(&header[dbf::kHeaderLengthOffset], static_cast<uint16_t>(header.size()));
    testing::TempDir dir;
    testing::writeFile(dir / "ruslatx.dbf", header + "\x1A");

    Table t(dir.path());
    t.setName("ruslatx");
    t.open();
    t.append();
    t.setFieldText(0, "aqua");
    t.setFieldText(1, std::string(255, 'a'));
    t.post();
    std::string bytes = testing::readFile(dir / "ruslatx.dbf");
    ASSERT_EQ(bytes.size(), header.size() + 1 + 10 + 255 + 4 + 4 + 8 + 1);
    std::string record = bytes.substr(header.size(), bytes.size() - header.size() - 1);
    EXPECT_EQ(record,
              " aqua      " + std::string(255, 'a') + std::string(8, '\0') + std::string(8, ' '));
    t.refresh();
    EXPECT_EQ(t.fieldText(1), std::string(255, 'a'));
}

// Logs what an observer is told, with the row count the table shows at that moment.
class Log : public Table::Observer {
  public:
    explicit Log(const Table& t) : table(t) {}
    void rowAboutToBeInserted(size_t row) override { add("+" + std::to_string(row)); }
    void rowInserted() override { add("+"); }
    void rowAboutToBeRemoved(size_t row) override { add("-" + std::to_string(row)); }
    void rowRemoved() override { add("-"); }
    void rowsAboutToBeReset() override { add("~"); }
    void rowsReset() override { add("~"); }
    std::string take() { return std::exchange(events, ""); }

  private:
    void add(const std::string& e) { events += e + "@" + std::to_string(table.rowCount()) + " "; }
    const Table& table;
    std::string events;
};

TEST_F(TableTest, AnObserverIsToldOfRowsComingAndGoingAroundEachChange) {
    Log log(table);
    table.setObserver(&log);
    table.next();
    table.insert();
    EXPECT_EQ(log.take(), "+1@2 +@3 ");
    table.first();  // untouched: dropped
    EXPECT_EQ(log.take(), "-1@3 -@2 ");
    table.append();
    type("ignis, is m", "огонь");
    table.post();  // a posted row stays where it is
    table.edit();
    table.cancel();
    EXPECT_EQ(log.take(), "+2@2 +@3 ");
    table.deleteRow();
    EXPECT_EQ(log.take(), "-2@3 -@2 ");
    table.refresh();
    table.close();
    table.setName("nosuch");
    EXPECT_THROW(table.open(), EngineError);
    EXPECT_EQ(log.take(), "~@2 ~@2 ~@2 ~@0 ");  // a failed opening tells nothing
    table.setName("ruslatx");
    table.open();
    table.edit();
    table.deleteRow();
    EXPECT_EQ(log.take(), "~@0 ~@2 -0@2 -@1 ");
    table.setObserver(nullptr);
    table.close();
    EXPECT_EQ(log.take(), "");
}

TEST_F(TableTest, MovingFromAnUntouchedNewRowCountsRowsAsShownBefore) {
    table.append();
    type("ignis, is m", "огонь");
    table.post();  // domus, via, ignis
    struct Case {
        size_t at, target;
        const char* lands;
    };
    for (Case c : {Case{1, 2, "via, ae f"}, Case{1, 0, "domus, us f"}, Case{2, 3, "ignis, is m"},
                   Case{0, 3, "ignis, is m"}, Case{2, 9, "ignis, is m"}}) {
        table.moveTo(c.at);
        table.insert();  // a new row at c.at, shown between the others
        table.moveTo(c.target);
        EXPECT_EQ(table.fieldText(0), c.lands) << c.at << " -> " << c.target;
        EXPECT_EQ(table.rowCount(), 3u);
    }
    table.moveTo(1);
    table.edit();
    type("via, ae f", "путь");
    table.insert();  // a changed row is stored, not dropped, and the rows keep their numbers
    table.setFieldText(0, "x");
    table.moveTo(2);
    EXPECT_EQ(table.fieldText(0), "via, ae f");
    EXPECT_EQ(onDisk()[1], "via, ae f|путь");
}

}  // namespace
}  // namespace store
