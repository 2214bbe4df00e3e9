// The editor window over small fixture tables: its layout, the navigator, the dataset states as the
// user meets them through the grid, the keys and the buttons, what reaches the file (read back from
// disk after each write), refusals and failures, and its work with the main window.
#include "editor/edit.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "shell/main.h"
#include "shell/result_model.h"
#include "shell/windows.h"
#include "store/dbf_image.h"
#include "store/tests/fixture.h"
#include "ui/tests/keys.h"
#include "ui/tests/modal.h"

using store::testing::utf;
using State = store::Table::State;
using Nav = EditNavigator;

namespace {

// Types text into whatever has the focus.
const auto type = keys::typeIntoFocus;

void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
}

// The rows of a table file not marked deleted, as "LAT|RUS", read from disk afresh.
QStringList disk(const std::filesystem::path& file) {
    auto image = store::dbf::Image::load(file);
    QStringList rows;
    for (size_t r = 0; r < image.rowCount(); ++r)
        if (!image.isDeleted(r))
            rows << QString::fromStdString(utf(std::string(image.value(r, image.latField()))) +
                                           "|" +
                                           utf(std::string(image.value(r, image.rusField()))));
    return rows;
}

// Another program holding the write lock on a file until release() or the end of the scope.
class OtherProgramLock {
  public:
    explicit OtherProgramLock(const std::filesystem::path& file) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        child_ = fork();
        if (child_ == 0) {
            int fd = ::open(file.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            fcntl(fd, F_SETLKW, &lock);
            char c = 1;
            (void)!write(ready[1], &c, 1);
            (void)!read(release_[0], &c, 1);
            _exit(0);
        }
        char c;
        held_ = read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherProgramLock() { release(); }
    bool held() const { return held_; }
    void release() {
        if (child_ <= 0) return;
        char c = 1;
        (void)!write(release_[1], &c, 1);
        waitpid(child_, nullptr, 0);
        child_ = -1;
        ::close(release_[0]);
        ::close(release_[1]);
    }

  private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool held_ = false;
};

}  // namespace

class EditTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<store::testing::TempDir> dir;
    TF_edit* e = nullptr;
    TF_main* w = nullptr;

    std::filesystem::path ruslatx() const { return dir->path() / "ruslatx.dbf"; }
    std::filesystem::path proverbx() const { return dir->path() / "proverbx.dbf"; }
    QString cell(int row, int column) const { return e->DS_edit->text(row, column); }
    int rows() const { return e->DS_edit->rowCount(); }
    int gridRow() const { return e->DB_edit->currentIndex().row(); }
    State state() const { return e->T_edit.state(); }
    bool typing() const { return e->DB_edit->indexWidget(e->DB_edit->currentIndex()) != nullptr; }
    void press(Nav::Button b) { QTest::mouseClick(e->DBNavigator1->button(b), Qt::LeftButton); }
    void clickCell(int row, int column) {
        QRect r = e->DB_edit->visualRect(e->DS_edit->index(row, column));
        QTest::mouseClick(e->DB_edit->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString enabledButtons() const {
        QString mask;
        for (int b = 0; b < Nav::kButtons; ++b)
            mask += e->DBNavigator1->button(static_cast<Nav::Button>(b))->isEnabled() ? '1' : '0';
        return mask;
    }
    // The main window over the same folder, with this editor as its F_edit.
    void openMainWindow() {
        w = new TF_main(dir->path());
        F_main = w;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void focusEditor() {
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e));
        e->DB_edit->setFocus();
    }

  private slots:
    void init() {
        dir = std::make_unique<store::testing::TempDir>();
        store::testing::writeTable(dir->path(), "ruslat.dbf",
                                   {{"aqua, ae f", "вода"}, {"terra, ae f", "земля"}}, 60, 120);
        store::testing::writeTable(dir->path(), "ruslatx.dbf",
                                   {{"aquila, ae f", "орел"}, {"domus, us f", "дом"}});
        store::testing::writeTable(dir->path(), "proverb.dbf",
                                   {{"Festina lente", "Поспешай медленно"}}, 150, 250);
        store::testing::writeTable(dir->path(), "proverbx.dbf", {}, 150, 250);
        e = new TF_edit(dir->path());
        F_edit = e;
        e->show();
        focusEditor();
    }

    void cleanup() {
        delete w;
        w = nullptr;
        F_main = nullptr;
        delete e;
        e = nullptr;
        F_edit = nullptr;
        dir.reset();
    }

    void windowLayout() {
        QCOMPARE(e->windowTitle(), QStringLiteral("Редактирование дополнительной базы"));
        QCOMPARE(e->size(), QSize(542, 428));
        QCOMPARE(e->windowModality(), Qt::NonModal);
        QCOMPARE(e->B_base->text(), QStringLiteral("Словарь"));
        QVERIFY(e->B_base->font().bold());
        QCOMPARE(e->B_base->geometry(), QRect(8, 8, 97, 25));
        QCOMPARE(e->DBNavigator1->geometry(), QRect(112, 8, 340, 25));
        QCOMPARE(e->B_close->geometry(), QRect(464, 8, 75, 25));
        QCOMPARE(e->B_close->text(), QStringLiteral("Закрыть"));
        QCOMPARE(e->DB_edit->columnWidth(0), 250);
        QCOMPARE(e->DB_edit->columnWidth(1), 258);
        QCOMPARE(e->DS_edit->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("LAT"));
        QCOMPARE(e->DS_edit->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("RUS"));
        QVERIFY(e->DB_edit->verticalHeader()->isVisible());  // the row indicator
        QCOMPARE(e->DB_edit->selectionBehavior(), QAbstractItemView::SelectItems);
        const char* hints[] = {"Первая запись",        "Предыдущая запись", "Следующая запись",
                               "Последняя запись",     "Добавить запись",   "Удалить запись",
                               "Редактировать запись", "Сохранить запись",  "Отмена редактирования",
                               "Обновить данные"};
        for (int b = 0; b < Nav::kButtons; ++b) {
            QToolButton* button = e->DBNavigator1->button(static_cast<Nav::Button>(b));
            QCOMPARE(button->toolTip(), QString::fromUtf8(hints[b]));
            QCOMPARE(button->geometry(), QRect(b * 34, 0, 34, 25));
            QVERIFY(button->autoRaise());
        }
        // Tab order: the grid, then the panel's buttons (the navigator takes no focus).
        QCOMPARE(QApplication::focusWidget(), e->DB_edit);
        QList<QWidget*> order;
        QWidget* x = e->DB_edit;
        do {
            if (x->focusPolicy() & Qt::TabFocus) order << x;
            x = x->nextInFocusChain();
        } while (x != e->DB_edit);
        QCOMPARE(order, (QList<QWidget*>{e->DB_edit, e->B_base, e->B_close}));

        // The grid takes up a change of size; the panel keeps its height and its buttons their
        // places.
        e->resize(700, 600);
        QTRY_COMPARE(e->DB_edit->size(), QSize(700, 565));
        QCOMPARE(e->Panel1->geometry(), QRect(0, 565, 700, 35));
        QCOMPARE(e->B_close->geometry(), QRect(464, 8, 75, 25));
    }

    void navigatorFollowsTheState_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>(
            "enabled");  // first prior next last insert delete edit post cancel refresh
        QTest::addColumn<QString>("indicator");
        QTest::newRow("browsing the first row") << "first"
                                                << "0011111001"
                                                << "\u25B6";
        QTest::newRow("browsing the last row") << "last"
                                               << "1100111001"
                                               << "\u25B6";
        QTest::newRow("editing") << "edit"
                                 << "0011110111"
                                 << "I";
        QTest::newRow("inserting at the end") << "append"
                                              << "1100110111"
                                              << "*";
        QTest::newRow("empty table") << "empty"
                                     << "0000101001"
                                     << "";
        QTest::newRow("closed") << "closed"
                                << "0000000000"
                                << "";
    }

    void navigatorFollowsTheState() {
        QFETCH(QString, setup);
        QFETCH(QString, enabled);
        QFETCH(QString, indicator);
        if (setup == "last") press(Nav::Last);
        if (setup == "edit") press(Nav::Edit);
        if (setup == "append") {
            press(Nav::Last);
            key(Qt::Key_Down);
        }
        if (setup == "empty") e->B_base->click();
        if (setup == "closed") {
            e->T_edit.close();
            e->tableChanged();
        }
        QCOMPARE(enabledButtons(), enabled);
        if (!indicator.isEmpty()) {
            int current = static_cast<int>(e->T_edit.currentRow());
            QCOMPARE(gridRow(), current);
            QCOMPARE(e->DS_edit->headerData(current, Qt::Vertical, Qt::DisplayRole).toString(),
                     indicator);
            QCOMPARE(e->DS_edit->headerData(current == 0 ? 1 : 0, Qt::Vertical, Qt::DisplayRole)
                         .toString(),
                     QString());
        }
        // A disabled button does nothing.
        QStringList before = disk(ruslatx());
        for (int b = 0; b < Nav::kButtons; ++b)
            if (enabled[b] == '0') press(static_cast<Nav::Button>(b));
        QCOMPARE(enabledButtons(), enabled);
        QCOMPARE(disk(ruslatx()), before);
    }

    void typingIntoABrowsedRowChangesNothingUntilTheEditButton() {
        type(QStringLiteral("terra"));
        QVERIFY(!typing());
        QCOMPARE(state(), State::Browse);
        QCOMPARE(cell(0, 0), QStringLiteral("aquila, ae f"));
        QCOMPARE(gridRow(), 0);  // no search by the typed letters either
        QCOMPARE(disk(ruslatx()), QStringList({"aquila, ae f|орел", "domus, us f|дом"}));

        press(Nav::Edit);
        QCOMPARE(state(), State::Edit);
        type(QStringLiteral("aquila, ae f"));  // typing replaces the cell
        key(Qt::Key_Tab);
        type(QStringLiteral("орел, беркут"));
        press(Nav::Post);
        QCOMPARE(state(), State::Browse);
        QCOMPARE(disk(ruslatx()), QStringList({"aquila, ae f|орел, беркут", "domus, us f|дом"}));
    }

    void aNewRowTakesTypingAtOnce_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("proverbs");  // the empty proverbx.dbf
        QTest::addColumn<int>("at");
        QTest::newRow("insert button") << "button" << false << 1;
        QTest::newRow("Insert key") << "key" << false << 1;
        QTest::newRow("arrow down from the last row") << "down" << false << 2;
        QTest::newRow("arrow down in an empty table") << "down" << true << 0;
        QTest::newRow("edit button in an empty table") << "edit" << true << 0;
    }

    void aNewRowTakesTypingAtOnce() {
        QFETCH(QString, way);
        QFETCH(bool, proverbs);
        QFETCH(int, at);
        if (proverbs) e->B_base->click();
        e->DB_edit->setFocus();
        if (!proverbs) clickCell(1, 0);
        int before = rows();
        if (way == "button") press(Nav::Insert);
        if (way == "key") key(Qt::Key_Insert);
        if (way == "down") key(Qt::Key_Down);
        if (way == "edit") press(Nav::Edit);
        QCOMPARE(state(), State::Insert);
        QCOMPARE(rows(), before + 1);
        QCOMPARE(gridRow(), at);
        QCOMPARE(cell(at, 0), QString());
        QCOMPARE(QApplication::focusWidget(), e->DB_edit);
        type(QStringLiteral("Dum spiro, spero"));
        key(Qt::Key_Tab);
        type(QStringLiteral("Пока дышу, надеюсь"));
        press(Nav::Post);
        QCOMPARE(state(), State::Browse);
        QCOMPARE(cell(at, 0), QStringLiteral("Dum spiro, spero"));
        QCOMPARE(disk(proverbs ? proverbx() : ruslatx()).last(),
                 QStringLiteral("Dum spiro, spero|Пока дышу, надеюсь"));
        QCOMPARE(disk(proverbs ? proverbx() : ruslatx()).size(), before + 1);
    }

    void tabLeavesTheGridAtItsEnds_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("typing");    // a cell editor open with a change in it
        QTest::addColumn<QString>("focus");  // "grid", "B_base" or "B_close"
        int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("Tab on the last cell") << 1 << 1 << 0 << false << "B_base";
        QTest::newRow("Tab typing in the last cell") << 1 << 1 << 0 << true << "B_base";
        QTest::newRow("Tab on an inner cell") << 1 << 0 << 0 << false << "grid";
        QTest::newRow("Shift+Tab on the first cell") << 0 << 0 << shift << false << "B_close";
        QTest::newRow("Shift+Tab typing in the first cell") << 0 << 0 << shift << true << "B_close";
        QTest::newRow("Shift+Tab on an inner cell") << 0 << 1 << shift << false << "grid";
        QTest::newRow("Ctrl+Tab on an inner cell") << 0 << 0 << ctrl << false << "B_base";
        QTest::newRow("Ctrl+Shift+Tab on an inner cell")
            << 1 << 1 << (ctrl | shift) << false << "B_close";
    }

    void tabLeavesTheGridAtItsEnds() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, modifiers);
        QFETCH(bool, typing);
        QFETCH(QString, focus);
        clickCell(row, column);
        if (typing) {
            press(Nav::Edit);
            type(QStringLiteral("x"));
            QVERIFY(this->typing());
        }
        auto mods = Qt::KeyboardModifiers(modifiers);
        key(mods & Qt::ShiftModifier && !(mods & Qt::ControlModifier) ? Qt::Key_Backtab
                                                                      : Qt::Key_Tab,
            mods);
        QWidget* expected = focus == "grid"     ? static_cast<QWidget*>(e->DB_edit)
                            : focus == "B_base" ? e->B_base
                                                : e->B_close;
        QCOMPARE(QApplication::focusWidget(), expected);
        if (focus == "grid")
            QVERIFY(gridRow() == row && e->DB_edit->currentIndex().column() != column);
        if (typing) {
            QCOMPARE(cell(row, column), QStringLiteral("x"));  // the typed text went into the row
            QCOMPARE(state(), State::Edit);
        }
        // The way back: Shift+Tab from the button after the grid, Tab from the one before it.
        key(focus == "B_base" ? Qt::Key_Backtab : Qt::Key_Tab,
            focus == "B_base" ? Qt::ShiftModifier : Qt::NoModifier);
        if (focus != "grid") QCOMPARE(QApplication::focusWidget(), e->DB_edit);
    }

    void anUntouchedNewRowIsDropped_data() {
        QTest::addColumn<QString>("by");
        QTest::addColumn<int>("at");           // where the new row is made; -1: at the end
        QTest::addColumn<QString>("current");  // LAT of the row current afterwards
        QTest::newRow("click on B_close") << "B_close" << 1 << "domus, us f";
        QTest::newRow("click on B_base") << "B_base" << 1 << "";
        QTest::newRow("Tab out of the grid from its last cell") << "Tab" << -1 << "domus, us f";
        QTest::newRow("arrow up") << "up" << 1 << "aquila, ae f";
        QTest::newRow("click on the row below") << "click" << 0 << "aquila, ae f";
        QTest::newRow("next button") << "next" << 0 << "aquila, ae f";
        QTest::newRow("cancel button") << "cancel" << 1 << "domus, us f";
    }

    void anUntouchedNewRowIsDropped() {
        QFETCH(QString, by);
        QFETCH(int, at);
        QFETCH(QString, current);
        clickCell(at < 0 ? 1 : at, 1);
        key(at < 0 ? Qt::Key_Down : Qt::Key_Insert);
        QCOMPARE(rows(), 3);
        QCOMPARE(gridRow(), at < 0 ? 2 : at);
        QCOMPARE(cell(gridRow(), 0), QString());
        if (by == "B_close") QTest::mouseClick(e->B_close, Qt::LeftButton);
        if (by == "B_base") QTest::mouseClick(e->B_base, Qt::LeftButton);
        if (by == "Tab") {
            key(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), e->B_base);
        }
        if (by == "up") key(Qt::Key_Up);
        if (by == "click") clickCell(at + 1, 0);
        if (by == "next") press(Nav::Next);
        if (by == "cancel") press(Nav::Cancel);
        QVERIFY(state() != State::Insert);
        if (by == "B_base") {
            QCOMPARE(e->T_edit.fileName(), std::string("proverbx.dbf"));
        } else {
            QCOMPARE(rows(), 2);
            QCOMPARE(e->T_edit.recordCount(), 2u);
            QCOMPARE(cell(static_cast<int>(e->T_edit.currentRow()), 0), current);
            if (e->isVisible()) QCOMPARE(gridRow(), static_cast<int>(e->T_edit.currentRow()));
            QVERIFY(e->DB_edit->selectionModel()->isSelected(e->DB_edit->currentIndex()));
        }
        QCOMPARE(e->isVisible(), by != "B_close");
        QCOMPARE(disk(ruslatx()), QStringList({"aquila, ae f|орел", "domus, us f|дом"}));
    }

    void aChangedRowIsStoredWhenLeft_data() {
        QTest::addColumn<QString>("by");
        QTest::addColumn<bool>("newRow");
        QTest::newRow("edited, arrow down") << "down" << false;
        QTest::newRow("edited, click on another row") << "click" << false;
        QTest::newRow("edited, next button") << "next" << false;
        QTest::newRow("edited, refresh button") << "refresh" << false;
        QTest::newRow("edited, insert button") << "insert" << false;
        QTest::newRow("inserted, arrow up") << "up" << true;
        QTest::newRow("inserted, click on another row") << "click" << true;
        QTest::newRow("inserted, arrow down (appends another)") << "down" << true;
    }

    void aChangedRowIsStoredWhenLeft() {
        QFETCH(QString, by);
        QFETCH(bool, newRow);
        if (newRow) {
            press(Nav::Last);
            key(Qt::Key_Down);
        } else {
            press(Nav::Edit);
        }
        type(QStringLiteral("ignis, is m"));  // the cell editor is still open when the row is left
        QVERIFY(typing());
        if (by == "down") key(Qt::Key_Down);
        if (by == "up") key(Qt::Key_Up);
        if (by == "click") clickCell(newRow ? 0 : 1, 1);
        if (by == "next") press(Nav::Next);
        if (by == "refresh") press(Nav::Refresh);
        if (by == "insert") press(Nav::Insert);
        QStringList expected =
            newRow ? QStringList({"aquila, ae f|орел", "domus, us f|дом", "ignis, is m|"})
                   : QStringList({"ignis, is m|орел", "domus, us f|дом"});
        QCOMPARE(disk(ruslatx()), expected);
        QCOMPARE(e->T_edit.recordCount(), static_cast<size_t>(expected.size()));
        bool newRowAfter = by == "insert" || (by == "down" && newRow);  // and nothing else
        QCOMPARE(state(), newRowAfter ? State::Insert : State::Browse);
        QCOMPARE(rows(), static_cast<int>(expected.size()) + (newRowAfter ? 1 : 0));
        QCOMPARE(gridRow(), static_cast<int>(e->T_edit.currentRow()));
    }

    void escapeUndoesTheCellThenCancels() {
        for (bool newRow : {false, true}) {
            clickCell(0, 0);
            if (newRow)
                key(Qt::Key_Insert);
            else
                press(Nav::Edit);
            type(QStringLiteral("x"));
            key(Qt::Key_Tab);
            type(QStringLiteral("y"));
            key(Qt::Key_Escape);  // the typing in RUS goes, the row stays in editing
            QVERIFY(!typing());
            QCOMPARE(state(), newRow ? State::Insert : State::Edit);
            QCOMPARE(cell(0, 0), QStringLiteral("x"));
            QCOMPARE(cell(0, 1), newRow ? QString() : QStringLiteral("орел"));
            key(Qt::Key_Escape);  // then the whole row
            QCOMPARE(state(), State::Browse);
            QCOMPARE(rows(), 2);
            QCOMPARE(cell(0, 0), QStringLiteral("aquila, ae f"));
            QCOMPARE(disk(ruslatx()), QStringList({"aquila, ae f|орел", "domus, us f|дом"}));
        }
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("ok");
        QTest::newRow("button, OK") << false << true;
        QTest::newRow("button, Cancel") << false << false;
        QTest::newRow("Ctrl+Delete, OK") << true << true;
        QTest::newRow("Ctrl+Delete, Cancel") << true << false;
    }

    void deleteAsksFirst() {
        QFETCH(bool, byKey);
        QFETCH(bool, ok);
        clickCell(1, 0);
        QMessageBox::StandardButtons offered;
        modal::answerNext([&](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            offered = message->standardButtons();
            message->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
        });
        if (byKey)
            key(Qt::Key_Delete, Qt::ControlModifier);
        else
            press(Nav::Delete);
        QVERIFY(modal::answered());
        QCOMPARE(modal::text(), QStringLiteral("Delete record?"));
        QCOMPARE(offered, QMessageBox::Ok | QMessageBox::Cancel);
        QStringList expected = ok ? QStringList({"aquila, ae f|орел"})
                                  : QStringList({"aquila, ae f|орел", "domus, us f|дом"});
        QCOMPARE(disk(ruslatx()), expected);
        QCOMPARE(rows(), static_cast<int>(expected.size()));
        QCOMPARE(gridRow(), ok ? 0 : 1);
    }

    void deleteInAnEmptyTableCannotHappen() {
        e->B_base->click();  // the empty proverbx.dbf
        e->DB_edit->setFocus();
        QVERIFY(!e->DBNavigator1->button(Nav::Delete)->isEnabled());
        modal::answerNext([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); }, 300);
        key(Qt::Key_Delete, Qt::ControlModifier);
        QTest::qWait(400);
        QVERIFY(!modal::answered());
    }

    void typingStopsAtTheFieldWidth_data() {
        QTest::addColumn<bool>("proverbs");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("width");
        QTest::newRow("ruslatx LAT") << false << 0 << 45;
        QTest::newRow("ruslatx RUS") << false << 1 << 35;
        QTest::newRow("proverbx LAT") << true << 0 << 150;
        QTest::newRow("proverbx RUS") << true << 1 << 250;
    }

    void typingStopsAtTheFieldWidth() {
        QFETCH(bool, proverbs);
        QFETCH(int, column);
        QFETCH(int, width);
        if (proverbs) e->B_base->click();
        e->DB_edit->setFocus();
        key(Qt::Key_Insert);
        if (column == 1) {
            type(QStringLiteral("a"));
            key(Qt::Key_Tab);
        }
        QString typed = QString(width + 10, QChar(u'я'));
        type(typed);
        press(Nav::Post);
        QCOMPARE(cell(0, column), typed.left(width));
        QString stored =
            disk(proverbs ? proverbx() : ruslatx()).last().section('|', column, column);
        QCOMPARE(stored, typed.left(width));
    }

    void aCharacterWithoutACodeIsRefusedWhereTyped() {
        key(Qt::Key_Insert);
        modal::answerNext(modal::pressOk);
        type(QStringLiteral("ign"));
        type(QStringLiteral("\u0101"));  // a-macron has no Windows-1251 code
        QTRY_VERIFY(modal::answered());
        QCOMPARE(modal::caption(), QStringLiteral("Sermovox"));
        QCOMPARE(modal::text(),
                 QStringLiteral("Символ U+0101 нельзя записать в кодировке Windows-1251."));
        QVERIFY(typing());  // the cell goes on taking typing after the report
        QTRY_VERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(),
                 QStringLiteral("ign"));
        type(QStringLiteral("is"));
        key(Qt::Key_Tab);
        type(QStringLiteral("огонь"));
        QCOMPARE(state(), State::Insert);
        press(Nav::Post);
        QCOMPARE(disk(ruslatx()).last(), QStringLiteral("ignis|огонь"));
    }

    void aCharacterWithoutACodeIsRefusedAtPost() {
        key(Qt::Key_Insert);
        type(QStringLiteral("i"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setValidator(nullptr);  // as if the text came past the typing check
        editor->setText(QStringLiteral("ign\u0101s"));
        modal::answerNext(modal::pressOk);
        press(Nav::Post);
        QVERIFY(modal::answered());
        QCOMPARE(modal::text(),
                 QStringLiteral("Символ U+0101 нельзя записать в кодировке Windows-1251."));
        QCOMPARE(state(), State::Insert);  // pending, with the text still there to correct
        QVERIFY(typing());
        QCOMPARE(disk(ruslatx()).size(), 2);
        QVERIFY(!e->DS_edit->setData(e->DS_edit->index(0, 0), QStringLiteral("ign\u0101s"),
                                     Qt::EditRole));
        QCOMPARE(cell(0, 0), QString());
        editor->setText(QStringLiteral("ignis"));
        press(Nav::Post);
        QCOMPARE(state(), State::Browse);
        QCOMPARE(disk(ruslatx()), QStringList({"aquila, ae f|орел", "domus, us f|дом", "ignis|"}));
    }

    void aLockedTableKeepsTheRowPending() {
        press(Nav::Last);
        key(Qt::Key_Down);
        type(QStringLiteral("ignis, is m"));
        OtherProgramLock lock(ruslatx());
        QVERIFY(lock.held());
        const QString locked =
            QStringLiteral("Таблица \"ruslatx.dbf\": таблица заблокирована другой программой.");

        modal::answerNext(modal::pressOk);
        press(Nav::Post);
        QVERIFY(modal::answered());
        QCOMPARE(modal::text(), locked);
        QCOMPARE(state(), State::Insert);
        QCOMPARE(cell(2, 0), QStringLiteral("ignis, is m"));

        focusEditor();  // the report's box took the activation
        modal::answerNext(modal::pressOk);
        key(Qt::Key_Up);  // leaving the row tries to store it
        QTRY_VERIFY(modal::answered());
        QCOMPARE(modal::text(), locked);
        QCOMPARE(state(), State::Insert);
        QCOMPARE(gridRow(), 2);
        QCOMPARE(disk(ruslatx()).size(), 2);

        lock.release();
        press(Nav::Post);  // the user tries again
        QCOMPARE(state(), State::Browse);
        QCOMPARE(disk(ruslatx()).last(), QStringLiteral("ignis, is m|"));
    }

    void aRowAnotherProgramChangedIsNotOverwritten() {
        {
            store::Table other(dir->path());  // another program, after this window read the table
            other.setName("ruslatx");
            other.open();
            other.edit();
            other.setFieldText(1, store::testing::cp("орел, хищная птица"));
            other.post();
        }
        press(Nav::Edit);
        type(QStringLiteral("aquilae"));
        modal::answerNext(modal::pressOk);
        press(Nav::Post);
        QVERIFY(modal::answered());
        QCOMPARE(modal::text(),
                 QStringLiteral("Таблица \"ruslatx.dbf\": запись изменена или удалена другой "
                                "программой, правка не сохранена; отмените ее, и кнопка "
                                "\"Обновить\" покажет таблицу такой, какая она сейчас."));
        QCOMPARE(state(), State::Edit);  // the typed text is still there
        QCOMPARE(cell(0, 0), QStringLiteral("aquilae"));
        QCOMPARE(disk(ruslatx()),
                 QStringList({"aquila, ae f|орел, хищная птица", "domus, us f|дом"}));

        focusEditor();
        press(Nav::Cancel);
        press(Nav::Refresh);
        QCOMPARE(cell(0, 1), QStringLiteral("орел, хищная птица"));
    }

    void aPendingChangeIsLostWhenTheBaseIsSwitched() {
        press(Nav::Edit);
        type(QStringLiteral("ignis, is m"));
        QTest::mouseClick(e->B_base, Qt::LeftButton);  // the typing reaches the row, not the file
        QCOMPARE(e->B_base->text(), QStringLiteral("Пословицы"));
        QTest::mouseClick(e->B_base, Qt::LeftButton);
        QCOMPARE(e->B_base->text(), QStringLiteral("Словарь"));
        QCOMPARE(cell(0, 0), QStringLiteral("aquila, ae f"));
        QCOMPARE(disk(ruslatx()), QStringList({"aquila, ae f|орел", "domus, us f|дом"}));
    }

    void closingHidesAndKeepsTheRowPending_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("B_close") << false;
        QTest::newRow("title bar") << true;
    }

    void closingHidesAndKeepsTheRowPending() {
        QFETCH(bool, titleBar);
        key(Qt::Key_Insert);
        type(QStringLiteral("ignis, is m"));
        if (titleBar)
            QVERIFY(e->close());
        else
            QTest::mouseClick(e->B_close, Qt::LeftButton);
        QVERIFY(!e->isVisible());
        QVERIFY(e->T_edit.isOpen());
        QCOMPARE(state(), State::Insert);
        QCOMPARE(cell(0, 0), QStringLiteral("ignis, is m"));
        QCOMPARE(disk(ruslatx()).size(), 2);
    }

    void baseFollowsTheMainWindow() {
        openMainWindow();
        e->hide();
        QTest::mouseClick(w->B_proverb, Qt::LeftButton);
        QTest::mouseClick(w->B_edit, Qt::LeftButton);
        QVERIFY(e->isVisible());
        QCOMPARE(e->B_base->text(), QStringLiteral("Пословицы"));
        QCOMPARE(e->T_edit.fileName(), std::string("proverbx.dbf"));
        QCOMPARE(rows(), 0);
        for (const char* caption : {"Словарь", "Пословицы", "Словарь"}) {
            e->B_base->click();
            QCOMPARE(e->B_base->text(), QString::fromUtf8(caption));
            QCOMPARE(
                e->T_edit.fileName(),
                std::string(caption == std::string("Словарь") ? "ruslatx.dbf" : "proverbx.dbf"));
            QCOMPARE(rows(), caption == std::string("Словарь") ? 2 : 0);
            QCOMPARE(w->base(), std::string("proverb"));
        }
        QTest::mouseClick(w->B_edit, Qt::LeftButton);  // back to the main window's base
        QCOMPARE(e->B_base->text(), QStringLiteral("Пословицы"));
    }

    void aPostedRowShowsInTheMainWindowAtItsNextStatement() {
        openMainWindow();
        QString countBefore = w->panelText(0);
        int listBefore = w->DataSource1->rowCount();
        QTest::mouseClick(w->B_edit, Qt::LeftButton);
        focusEditor();
        key(Qt::Key_Insert);
        type(QStringLiteral("ignis, is m"));
        key(Qt::Key_Tab);
        type(QStringLiteral("огонь"));
        press(Nav::Post);
        QCOMPARE(disk(ruslatx()).last(), QStringLiteral("ignis, is m|огонь"));
        QCOMPARE(w->panelText(0), countBefore);
        QCOMPARE(w->DataSource1->rowCount(), listBefore);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->E_str->clear();
        QTest::keyClicks(w->E_str, "ignis");
        QTest::keyClick(w->E_str, Qt::Key_Return);
        QCOMPARE(w->DataSource1->rowCount(), 1);
        QCOMPARE(w->DataSource1->text(0, 0), QStringLiteral("ignis, is m"));
    }

    void editButtonReloadsAndDropsWhatIsPending() {
        openMainWindow();
        QTest::mouseClick(w->B_edit, Qt::LeftButton);
        focusEditor();
        clickCell(1, 0);
        press(Nav::Edit);
        type(QStringLiteral("ignis, is m"));
        QTest::mouseClick(e->B_close, Qt::LeftButton);
        QVERIFY(!e->isVisible());
        QCOMPARE(state(), State::Edit);  // pending while hidden
        QVERIFY(e->T_edit.isModified());
        QTest::mouseClick(w->B_edit, Qt::LeftButton);
        QVERIFY(e->isVisible());
        QCOMPARE(state(), State::Browse);
        QCOMPARE(e->T_edit.currentRow(), 0u);
        QCOMPARE(gridRow(), 0);
        QCOMPARE(cell(1, 0), QStringLiteral("domus, us f"));
        QCOMPARE(disk(ruslatx()), QStringList({"aquila, ae f|орел", "domus, us f|дом"}));

        clickCell(1, 0);  // on the same base while shown: reloaded, first row current
        QTest::mouseClick(w->B_edit, Qt::LeftButton);
        QCOMPARE(gridRow(), 0);
    }

    void aMissingTableIsReported() {
        std::filesystem::remove(proverbx());
        modal::answerNext(modal::pressOk);
        e->B_base->click();
        QVERIFY(modal::answered());
        QVERIFY(modal::text().contains(QStringLiteral("proverbx.dbf")));
        QCOMPARE(e->B_base->text(), QStringLiteral("Пословицы"));
        QVERIFY(!e->T_edit.isOpen());
        QCOMPARE(rows(), 0);
        QCOMPARE(enabledButtons(), QStringLiteral("0000000000"));
        focusEditor();
        for (Qt::Key k : {Qt::Key_Insert, Qt::Key_Down, Qt::Key_Escape}) key(k);
        key(Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(!e->T_edit.isOpen());
        e->B_base->click();  // the other table
        QCOMPARE(e->B_base->text(), QStringLiteral("Словарь"));
        QCOMPARE(rows(), 2);

        store::testing::writeTable(dir->path(), "proverbx.dbf", {}, 150, 250);
        openMainWindow();
        e->hide();
        QTest::mouseClick(w->B_proverb, Qt::LeftButton);
        std::filesystem::remove(proverbx());
        modal::answerNext(modal::pressOk);
        QTest::mouseClick(w->B_edit, Qt::LeftButton);
        QVERIFY(modal::answered());
        QVERIFY(!e->isVisible());
        QVERIFY(!e->T_edit.isOpen());
        QCOMPARE(e->B_base->text(), QStringLiteral("Пословицы"));
    }

    void refreshAndReopeningReadTheRowsAgain() {
        clickCell(1, 0);
        store::Table other(dir->path());  // another program adds a row
        other.setName("ruslatx");
        other.open();
        other.append();
        other.setFieldText(0, "ignis, is m");
        other.post();
        QCOMPARE(rows(), 2);
        press(Nav::Refresh);
        QCOMPARE(rows(), 3);
        QCOMPARE(gridRow(), 1);  // the current row stays
        QCOMPARE(cell(2, 0), QStringLiteral("ignis, is m"));

        e->T_edit.close();  // as the main window does
        e->tableChanged();
        QCOMPARE(rows(), 0);
        e->T_edit.open();
        e->tableChanged();
        QCOMPARE(rows(), 3);
        QCOMPARE(gridRow(), 0);
    }
};

QTEST_MAIN(EditTest)
#include "edit_test.moc"
