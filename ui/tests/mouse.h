// The mouse in window tests as a person uses it.
#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

namespace mouse {

// A double click: a click, then the second press that the view reads as a double click.
void doubleClick(QWidget* viewport, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint at);

}  // namespace mouse
