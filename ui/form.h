// What the windows share: a fixed-size top-level window with the program's form font, fonts sized
// in pixels, placing a window in the middle of the screen, and a selection that stays visible.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

namespace ui {

// A font of the given family and character height in pixels (96 dpi sizes, as the layouts give
// them).
QFont pixelFont(const QString& family, int pixels, bool bold = false);

// Names the window, sets its caption and its fixed client-area size, and gives it the form font
// "MS Sans Serif" of 11 pixels. Closing the window hides it; it never deletes itself, and it does
// not keep the program running once the main window is closed.
void setUpForm(QWidget* window, const QString& name, const QString& caption, QSize clientArea);

// Places the window in the middle of the available area of its screen.
void centreOnScreen(QWidget* window);

// The selection of a view keeps its active colours while the view has no focus.
void keepSelectionVisible(QWidget* view);

}  // namespace ui
