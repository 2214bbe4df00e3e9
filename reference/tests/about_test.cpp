// Tests of the About window: the close button has the focus and answers Enter and Space, the layout
// of the name plate, the centred credits.
#include "reference/about.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

class AboutTest : public QObject {
    Q_OBJECT

  private slots:
    void closeButtonHasFocusAndAnswersEnterAndSpace() {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
            TF_about w;
            QPointer<TF_about> alive(&w);
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QCOMPARE(QApplication::focusWidget(), w.B_close);
            QTest::keyClick(w.B_close, key);
            QVERIFY(alive && w.isHidden());
        }
    }

    void layoutAndCredits() {
        TF_about w;
        QCOMPARE(w.windowType(), Qt::Tool);
        QCOMPARE(w.size(), QSize(441, 362));
        QRect screen = w.screen()->availableGeometry();
        QVERIFY((w.geometry().center() - screen.center()).manhattanLength() <= 2);
        QCOMPARE(w.B_close->geometry(), QRect(0, 336, 441, 25));
        QCOMPARE(w.Label1->text(), QString("SERMOVOX"));
        QCOMPARE(w.Panel2->text(), QString("ver 1.2 final"));
        // Panel2 lies over the lower edge of Label1.
        QVERIFY(w.Label1->geometry().intersects(w.Panel2->geometry()));
        QCOMPARE(w.Panel1->childAt(w.Panel2->geometry().center()), w.Panel2);
        QVERIFY(w.Memo1->isReadOnly());
        QCOMPARE(w.Memo1->focusPolicy() & Qt::TabFocus, 0);

        // The credits are centred: the first line has about as much room on its left as on its
        // right.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTextBlock first = w.Memo1->document()->begin();
        QVERIFY(!first.text().isEmpty());
        QTextCursor start(first), end(first);
        end.movePosition(QTextCursor::EndOfBlock);
        int left = w.Memo1->cursorRect(start).left();
        int right = w.Memo1->viewport()->width() - w.Memo1->cursorRect(end).right();
        QVERIFY2(left > 40 && std::abs(left - right) <= 8,
                 qPrintable(QString("%1 %2").arg(left).arg(right)));
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
