// The mouse in window tests (see mouse.h).
#include "mouse.h"

#include <QTest>

namespace mouse {

void doubleClick(QWidget* viewport, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint at) {
    QTest::mouseClick(viewport, button, modifiers, at);
    QTest::mouseDClick(viewport, button, modifiers, at);
}

}  // namespace mouse
