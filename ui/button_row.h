// The row of flat buttons both navigators are made of: one glyph and one hint a button, side by
// side at a fixed width, none taking the focus.
#pragma once

#include <span>
#include <vector>

class QToolButton;
class QWidget;

namespace ui {

struct ButtonFace {
    const char* glyph;  // UTF-8
    const char* hint;   // UTF-8
};

// The buttons in the order of faces, left to right, each width × 25 pixels.
std::vector<QToolButton*> makeButtonRow(QWidget* parent, std::span<const ButtonFace> faces,
                                        int width);

}  // namespace ui
