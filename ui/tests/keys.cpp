// Typing in window tests (see keys.h).
#include "keys.h"

#include <QApplication>
#include <QTest>

namespace keys {

void type(QWidget* widget, const QString& text) {
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void typeIntoFocus(const QString& text) {
    // The focus may move on the way: the first character typed into a grid opens its cell editor.
    for (QChar ch : text) type(QApplication::focusWidget(), QString(ch));
}

}  // namespace keys
