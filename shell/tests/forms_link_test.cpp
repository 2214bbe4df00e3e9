// The main window with the forms window, on small fixture tables and readings filled by hand: the
// button "Формы" and its place in the tab order, a Latin phrase that finds nothing listed through
// the forms of its words (and every other search left as it was), the forms window following the
// searches and the grid, and a reading chosen there searched in the key field.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "forms/forms.h"
#include "forms/tests/fake_source.h"
#include "shell/main.h"
#include "shell/result_grid.h"
#include "shell/result_model.h"
#include "shell/windows.h"
#include "store/tests/fixture.h"
#include "ui/tests/keys.h"
#include "ui/tests/mouse.h"

using store::testing::cp;

namespace {

using keys::type;

using mouse::doubleClick;

}  // namespace

class FormsLinkTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<store::testing::TempDir> dir;
    forms::testing::FakeSource source;
    TF_main* w = nullptr;

    QString message() const { return w->panelText(0); }
    QStringList firstColumn() const {
        QStringList texts;
        for (int row = 0; row < w->DataSource1->rowCount(); ++row)
            texts << w->DataSource1->text(row, 0);
        return texts;
    }
    void search(const QString& phrase) {
        w->E_str->clear();
        type(w->E_str, phrase);
        QTest::keyClick(w->E_str, Qt::Key_Return);
    }

  private slots:
    void init() {
        dir = std::make_unique<store::testing::TempDir>();
        store::testing::writeTable(dir->path(), "ruslat.dbf",
                                   {{"aqua, ae f", "вода"},
                                    {"aquaeductus, us m", "водопровод"},
                                    {"templum, i n", "храм"},
                                    {"amicus, i m", "друг"}},
                                   60, 120);
        store::testing::writeTable(dir->path(), "ruslatx.dbf", {{"aquila, ae f", "орел"}});
        store::testing::writeTable(dir->path(), "proverb.dbf",
                                   {{"Festina lente", "Поспешай медленно"}}, 150, 250);
        store::testing::writeTable(dir->path(), "proverbx.dbf", {}, 150, 250);
        source = {};
        source.readings["aquam"] = {{cp("aqua, ae f"), cp("вин. ед. ч.")}};
        source.readings["templi"] = {{cp("templum, i n"), cp("род. ед. ч.")}};
        source.readings["aquilas"] = {{cp("aquila, ae f"), cp("вин. мн. ч.")}};
        source.readings["amicum"] = {{cp("amicus, i m"), cp("вин. ед. ч.")}};
        source.paradigms[cp("aqua, ae f")] = {cp("им.  aqua   aquae")};
        source.paradigms[cp("templum, i n")] = {cp("им.  templum   templa")};
        w = new TF_main(dir->path());
        F_main = w;
        F_forms = new TF_forms(source);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void cleanup() {
        delete F_forms;
        F_forms = nullptr;
        delete w;
        w = nullptr;
        F_main = nullptr;
        dir.reset();
    }

    void buttonBetweenTextbookAndHelp() {
        QCOMPARE(w->B_forms->text(), QStringLiteral("Формы"));
        QCOMPARE(w->B_forms->parentWidget(), w->Panel1);
        QCOMPARE(w->B_forms->geometry(), QRect(8, 336, 92, 25));
        w->B_tch->setFocus();
        QTest::keyClick(w->B_tch, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->B_forms));
        QTest::keyClick(w->B_forms, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->B_help));
        QVERIFY(!F_forms->isVisible());
        w->B_forms->click();
        QVERIFY(QTest::qWaitForWindowActive(F_forms));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->B_forms->click();  // shown already: it only comes to the front
        QVERIFY(QTest::qWaitForWindowActive(F_forms));
    }

    void aLatinPhraseThatFindsNothingListsTheEntriesOfItsForms() {
        search(QStringLiteral("aquam"));
        QCOMPARE(message(), QStringLiteral("По формам слова найдено: 1."));
        QCOMPARE(firstColumn(), QStringList{"aqua, ae f"});
        QCOMPARE(w->DataSource1->columnField(0), QStringLiteral("lat"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->DBGrid));
        // Several words: each entry once, the user's table included, ordered by LAT.
        search(QStringLiteral("templi aquilas nemo aquam templi"));
        QCOMPARE(message(), QStringLiteral("По формам слова найдено: 3."));
        QCOMPARE(firstColumn(), (QStringList{"aqua, ae f", "aquila, ae f", "templum, i n"}));
        QCOMPARE(w->DataSource1->text(1, 1), QStringLiteral("орел"));
    }

    void everyOtherSearchIsAsBefore() {
        struct Case {
            QString phrase;
            QString message;
        };
        const Case cases[] = {
            {"aqua", "2 записей найдено."},    // rows found: no forms looked up
            {"aquam*", "0 записей найдено."},  // a mask
            {"aqu?m", "0 записей найдено."},
            {"nemo", "0 записей найдено."},  // no word has an entry
            {"вода", "1 записей найдено."},
            {"водам", "0 записей найдено."},  // Russian
        };
        for (const Case& c : cases) {
            search(c.phrase);
            QVERIFY2(message() == c.message, qPrintable(c.phrase + ": " + message()));
        }
        w->B_proverb->click();
        search(QStringLiteral("aquam"));
        QCOMPARE(message(), QStringLiteral("0 записей найдено."));
    }

    void formsWindowFollowsSearchesAndTheGrid() {
        w->B_forms->click();
        QVERIFY(QTest::qWaitForWindowActive(F_forms));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        search(QStringLiteral("templi amicum"));
        QCOMPARE(F_forms->LV_words->topLevelItemCount(), 2);
        QCOMPARE(F_forms->L_forms->text(), QStringLiteral("Формы: templum, i n"));
        // Moving through the grid shows the paradigm of the current row.
        search(QStringLiteral("a"));
        QCOMPARE(F_forms->LV_words->topLevelItemCount(), 1);  // "нет в словаре"
        QTest::keyClick(w->DBGrid, Qt::Key_Down);             // amicus -> aqua
        QCOMPARE(F_forms->L_forms->text(), QStringLiteral("Формы: aqua, ae f"));
        QCOMPARE(F_forms->M_forms->toPlainText(), QStringLiteral("им.  aqua   aquae"));
        QTest::keyClick(w->DBGrid, Qt::Key_Down);
        QCOMPARE(F_forms->L_forms->text(), QStringLiteral("Формы: aquaeductus, us m"));
        QVERIFY(
            F_forms->M_forms->toPlainText().startsWith(QStringLiteral("У этой статьи нет форм")));
        // A Russian search is not followed; the readings stay.
        search(QStringLiteral("вода"));
        QCOMPARE(F_forms->LV_words->topLevelItem(0)->text(0), QStringLiteral("a"));
    }

    void readingChosenInTheFormsWindowIsSearched() {
        w->B_forms->click();
        QVERIFY(QTest::qWaitForWindowActive(F_forms));
        search(QStringLiteral("aquam templi"));
        QTreeWidgetItem* templum = F_forms->LV_words->topLevelItem(1);
        QRect place = F_forms->LV_words->visualItemRect(templum);
        doubleClick(F_forms->LV_words->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(w->E_str->text(), QStringLiteral("templum"));
        QCOMPARE(message(), QStringLiteral("1 записей найдено."));
        QCOMPARE(firstColumn(), QStringList{"templum, i n"});
        F_forms->LV_words->setFocus();
        QTest::keyClick(F_forms->LV_words, Qt::Key_Return);  // the readings of "templum": none
        QCOMPARE(w->E_str->text(), QStringLiteral("templum"));
    }
};

QTEST_MAIN(FormsLinkTest)
#include "forms_link_test.moc"
