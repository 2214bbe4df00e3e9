// Tests of the help window: the summary's six lines, the guide's wrapping and scrolling, the close
// button over the guide's corner, and where the window opens.
#include "reference/help.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

class HelpTest : public QObject {
    Q_OBJECT

  private slots:
    void summaryHoldsExactlySixLinesWithoutScrolling() {
        TF_help w;
        w.show();  // the texts are read when the window is first shown
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList expected = {
            "1. При поиске слов и выражений поддерживаются маски.",
            " *   - любое кол-во символов,",
            " ?   -  один любой символ.",
            "",
            "2. Язык на котором введено ключевое выражение ",
            " определяется автоматически.",
        };
        QStringList lines;
        for (QTextBlock b = w.Memo1->document()->begin(); b.isValid(); b = b.next())
            lines << b.text();
        QCOMPARE(lines, expected);
        QCOMPARE(w.Memo1->font().family(), QString("Times New Roman"));
        QCOMPARE(w.Memo2->font().pixelSize(), 16);
        QCOMPARE(w.Memo1->verticalScrollBar()->maximum(), 0);
        QVERIFY(w.Memo1->isReadOnly());
    }

    void guideWrapsAndScrolls() {
        TF_help w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.Memo2->isReadOnly());
        QCOMPARE(w.Memo2->geometry(), QRect(0, 129, 661, 392));
        QCOMPARE(w.Memo2->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(w.Memo2->document()->blockCount() >= 50);
        QVERIFY(w.Memo2->verticalScrollBar()->maximum() > 0);
        // The close button stands over the guide's lower right corner, above its text.
        QVERIFY(w.Memo2->geometry().contains(w.B_close->geometry()));
        QCOMPARE(w.childAt(w.B_close->geometry().center()), w.B_close);
    }

    void opensAt203x117ThenWhereLeft() {
        TF_help w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pos(), QPoint(203, 117));
        QCOMPARE(w.size(), QSize(661, 521));
        w.Memo2->verticalScrollBar()->setValue(w.Memo2->verticalScrollBar()->maximum());
        int scrolled = w.Memo2->verticalScrollBar()->value();
        w.move(250, 140);

        QPointer<TF_help> alive(&w);
        QTest::mouseClick(w.B_close, Qt::LeftButton);
        QVERIFY(alive && w.isHidden());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pos(), QPoint(250, 140));
        QCOMPARE(w.Memo2->verticalScrollBar()->value(), scrolled);
        QVERIFY(w.close());
        QVERIFY(alive && w.isHidden());
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
