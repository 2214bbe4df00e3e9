// The forms window on readings and paradigms filled by hand: made hidden and centred, closing
// hides, the readings of the last Latin phrase (at once while shown, else at the next showing), the
// paradigm of the chosen reading or of an entry the main window names, an entry without forms, and
// choosing a reading by Enter or a double click.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include "fake_source.h"
#include "forms/forms.h"
#include "forms/forms_index.h"
#include "forms/reading_start.h"
#include "store/tests/fixture.h"
#include "ui/tests/mouse.h"

using store::testing::cp;

namespace {

void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

QStringList rowTexts(QTreeWidget* list, int column) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

using mouse::doubleClick;

}  // namespace

class FormsWindowTest : public QObject {
    Q_OBJECT

  private:
    forms::testing::FakeSource source;

  private slots:
    void init() {
        source = {};
        source.readings["amicum"] = {{cp("amicus, i m"), cp("вин. ед. ч.")},
                                     {cp("amicus, a, um"), cp("вин. ед. ч. м. р.")}};
        source.readings["aquae"] = {{cp("aqua, ae f"), cp("род. ед. ч.; дат. ед. ч.; им. мн. ч.")}};
        source.russian = {{cp("amicus, i m"), cp("друг")},
                          {cp("amicus, a, um"), cp("дружественный")},
                          {cp("aqua, ae f"), cp("вода")}};
        source.paradigms[cp("amicus, i m")] = {cp("        ед. ч.     мн. ч."),
                                               cp("им.     amicus     amici")};
        source.paradigms[cp("aqua, ae f")] = {cp("им.     aqua       aquae")};
    }

    void madeHiddenCentredAndClosingHides() {
        TF_forms w(source);
        QCOMPARE(w.windowTitle(), QStringLiteral("Формы слова"));
        QVERIFY(!w.isVisible());
        showActive(w);
        QRect screen = w.screen()->availableGeometry();
        QVERIFY((w.geometry().center() - screen.center()).manhattanLength() <= 2);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(w.LV_words));  // keyboard at once
        w.move(w.pos() + QPoint(30, 20));
        QPoint moved = w.pos();
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
        showActive(w);
        QCOMPARE(w.pos(), moved);  // only the first showing centres it
        QTest::keyClick(w.LV_words, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void readingsOfThePhraseFollowTheSearches() {
        TF_forms w(source);
        w.followPhrase(cp("amicum nemo aquae"));
        QCOMPARE(w.LV_words->topLevelItemCount(), 0);  // hidden: nothing is looked up yet
        showActive(w);
        QCOMPARE(rowTexts(w.LV_words, 0), (QStringList{"amicum", "amicum", "nemo", "aquae"}));
        QCOMPARE(rowTexts(w.LV_words, 1),
                 (QStringList{"amicus, i m — друг", "amicus, a, um — дружественный",
                              "нет в словаре", "aqua, ae f — вода"}));
        QCOMPARE(w.LV_words->topLevelItem(3)->text(2),
                 QStringLiteral("род. ед. ч.; дат. ед. ч.; им. мн. ч."));
        // The first reading is current and its paradigm shown.
        QCOMPARE(w.LV_words->currentItem(), w.LV_words->topLevelItem(0));
        QCOMPARE(w.L_forms->text(), QStringLiteral("Формы: amicus, i m"));
        QCOMPARE(w.M_forms->toPlainText(),
                 QStringLiteral("        ед. ч.     мн. ч.\nим.     amicus     amici"));
        // A new phrase while shown replaces the readings at once.
        w.followPhrase(cp("aquae"));
        QCOMPARE(rowTexts(w.LV_words, 0), QStringList{"aquae"});
        QCOMPARE(w.M_forms->toPlainText(), QStringLiteral("им.     aqua       aquae"));
    }

    void arrowsShowEachReadingsParadigmAndSayWhenThereAreNoForms() {
        TF_forms w(source);
        w.followPhrase(cp("amicum aquae"));
        showActive(w);
        w.LV_words->setFocus();
        QTest::keyClick(w.LV_words, Qt::Key_Down);
        QCOMPARE(w.L_forms->text(), QStringLiteral("Формы: amicus, a, um"));
        QVERIFY(w.M_forms->toPlainText().startsWith(QStringLiteral("У этой статьи нет форм")));
        QTest::keyClick(w.LV_words, Qt::Key_Down);
        QCOMPARE(w.M_forms->toPlainText(), QStringLiteral("им.     aqua       aquae"));
    }

    void entryNamedByTheMainWindowOnlyWhileShown() {
        TF_forms w(source);
        w.showEntry(cp("aqua, ae f"));
        QCOMPARE(source.paradigmQuestions, 0);  // a hidden window asks nothing
        showActive(w);
        w.showEntry(cp("aqua, ae f"));
        QCOMPARE(w.L_forms->text(), QStringLiteral("Формы: aqua, ae f"));
        QCOMPARE(w.M_forms->toPlainText(), QStringLiteral("им.     aqua       aquae"));
    }

    void choosingAReadingAsksForItsHeadword() {
        TF_forms w(source);
        QSignalSpy chosen(&w, &TF_forms::entryChosen);
        w.followPhrase(cp("amicum nemo aquae"));
        showActive(w);
        w.LV_words->setFocus();
        QTest::keyClick(w.LV_words, Qt::Key_Return);
        QTreeWidgetItem* aqua = w.LV_words->topLevelItem(3);
        QRect place = w.LV_words->visualItemRect(aqua);
        doubleClick(w.LV_words->viewport(), Qt::LeftButton, {}, place.center());
        QRect notFound = w.LV_words->visualItemRect(w.LV_words->topLevelItem(2));
        doubleClick(w.LV_words->viewport(), Qt::LeftButton, {}, notFound.center());
        QCOMPARE(chosen.count(), 2);  // a word without an entry chooses nothing
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("amicus"));
        QCOMPARE(chosen.at(1).at(0).toString(), QStringLiteral("aqua"));
    }

    void tabVisitsThePartsInOrder() {
        TF_forms w(source);
        showActive(w);
        w.LV_words->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.M_forms));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.B_close));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.LV_words));
    }

    // Start-up never shares the machine with the reading of the dictionary: it starts only after
    // the main window's list has painted.
    void indexIsReadOnlyAfterTheFirstPaint() {
        store::testing::TempDir dir;
        store::testing::writeTable(dir.path(), "ruslat.dbf", {{"aqua, ae f", "вода"}});
        store::testing::writeTable(dir.path(), "ruslatx.dbf", {});
        forms::Index index(dir.path());
        QWidget list;
        forms::startReadingAfterFirstPaint(index, &list);
        QCoreApplication::processEvents();
        QVERIFY(!index.readingStarted());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_VERIFY(index.readingStarted());
        QVERIFY(index.contains("aqua, ae f"));
    }

    void headwordIsTheFirstItemsLetters() {
        const std::pair<const char*, const char*> cases[] = {
            {"aqua, ae f", "aqua"},
            {"res publica, rei publicae f", "res"},
            {"(ad)mitto, misi, missum, ere", "admitto"},
            {"-que", "que"},
        };
        for (auto [lat, headword] : cases)
            QCOMPARE(TF_forms::headwordOf(lat), std::string(headword));
    }
};

QTEST_MAIN(FormsWindowTest)
#include "forms_window_test.moc"
