// The navigators' button row (see button_row.h).
#include "button_row.h"

#include <QToolButton>

namespace ui {

std::vector<QToolButton*> makeButtonRow(QWidget* parent, std::span<const ButtonFace> faces,
                                        int width) {
    std::vector<QToolButton*> buttons;
    for (const ButtonFace& face : faces) {
        auto* b = new QToolButton(parent);
        b->setText(QString::fromUtf8(face.glyph));
        b->setToolTip(QString::fromUtf8(face.hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(static_cast<int>(buttons.size()) * width, 0, width, 25);
        buttons.push_back(b);
    }
    return buttons;
}

}  // namespace ui
