// Tests of the textbook window: item k shows memo k + 1 and only it, what survives hiding (section,
// scroll positions, place on the screen), and the first showing.
#include "reference/tch.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace {

// The numbers of the memos that are not hidden.
QList<int> shownMemos(const TF_tch& w) {
    QList<int> shown;
    for (int n = 1; n <= 13; ++n)
        if (!w.memo(n)->isHidden()) shown << n;
    return shown;
}

void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

}  // namespace

class TchTest : public QObject {
    Q_OBJECT

  private slots:
    void firstShowingOpensFirstSectionAtTop() {
        TF_tch w;
        QCOMPARE(w.CB_select->count(), 13);
        QCOMPARE(w.CB_select->itemText(0), QString("Имя прилагательное"));
        QCOMPARE(w.CB_select->itemText(12), QString("Глагол"));
        QCOMPARE(w.CB_select->currentIndex(), 0);
        QCOMPARE(shownMemos(w), QList<int>{1});
        showActive(w);
        QCOMPARE(w.Memo1->verticalScrollBar()->value(), 0);
        QRect screen = w.screen()->availableGeometry();
        QVERIFY((w.geometry().center() - screen.center()).manhattanLength() <= 2);
        QCOMPARE(w.size(), QSize(706, 530));
    }

    void everyMemoHoldsItsSectionReadOnly() {
        TF_tch w;
        showActive(w);  // the texts are read when the window is first shown
        for (int n = 1; n <= 13; ++n) {
            QPlainTextEdit* memo = w.memo(n);
            QCOMPARE(memo->objectName(), QString("Memo%1").arg(n));
            QVERIFY2(!memo->toPlainText().trimmed().isEmpty(), qPrintable(memo->objectName()));
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->font().family(), QString("Courier New"));
            QCOMPARE(memo->font().pixelSize(), 15);
            QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(memo->geometry(), QRect(0, 0, 705, 497));
        }
    }

    void arrowKeysStepThroughSectionsOneAtATime() {
        TF_tch w;
        showActive(w);
        w.CB_select->setFocus();
        for (int k = 1; k <= 12; ++k) {
            QTest::keyClick(w.CB_select, Qt::Key_Down);
            QCOMPARE(w.CB_select->currentIndex(), k);
            QCOMPARE(shownMemos(w), QList<int>{k + 1});
        }
        QTest::keyClick(w.CB_select, Qt::Key_Down);  // past the last item: nothing changes
        QCOMPARE(shownMemos(w), QList<int>{13});
        QTest::keyClick(w.CB_select, Qt::Key_Up);
        QCOMPARE(shownMemos(w), QList<int>{12});
    }

    void onlyTheUsersChoiceSwitchesSections() {
        TF_tch w;
        w.CB_select->setCurrentIndex(5);  // set by the program: no change event
        QCOMPARE(shownMemos(w), QList<int>{1});
        w.CB_selectChange();
        QCOMPARE(shownMemos(w), QList<int>{6});
        w.CB_select->setCurrentIndex(-1);  // no item selected: nothing changes
        w.CB_selectChange();
        QCOMPARE(shownMemos(w), QList<int>{6});
    }

    void hiddenMemosAndWindowKeepTheirPlace() {
        TF_tch w;
        QStringList lines;
        for (int i = 0; i < 400; ++i) lines << QString("line %1").arg(i);
        w.Memo1->setPlainText(lines.join('\n'));
        w.Memo13->setPlainText(lines.join('\n'));
        showActive(w);
        w.Memo1->verticalScrollBar()->setValue(120);

        w.CB_select->setCurrentIndex(12);
        w.CB_selectChange();
        w.Memo13->verticalScrollBar()->setValue(40);
        w.move(w.pos() + QPoint(30, 20));
        QPoint moved = w.pos();

        QPointer<TF_tch> alive(&w);
        QVERIFY(w.close());  // the title bar's close button
        QVERIFY(alive && w.isHidden());
        showActive(w);
        QCOMPARE(w.pos(), moved);
        QCOMPARE(w.CB_select->currentIndex(), 12);
        QCOMPARE(shownMemos(w), QList<int>{13});
        QCOMPARE(w.Memo13->verticalScrollBar()->value(), 40);

        w.CB_select->setCurrentIndex(0);
        w.CB_selectChange();
        QCOMPARE(w.Memo1->verticalScrollBar()->value(), 120);

        QTest::mouseClick(w.B_close, Qt::LeftButton);
        QVERIFY(alive && w.isHidden());
    }

    void tabSkipsTheMemos() {
        TF_tch w;
        showActive(w);
        QCOMPARE(QApplication::focusWidget(), w.CB_select);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.B_close);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.CB_select);
    }
};

QTEST_MAIN(TchTest)
#include "tch_test.moc"
