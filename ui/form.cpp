// What the windows share (see form.h).
#include "form.h"

#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace ui {

QFont pixelFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void setUpForm(QWidget* window, const QString& name, const QString& caption, QSize clientArea) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setFixedSize(clientArea);
    window->setFont(pixelFont("MS Sans Serif", 11));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

void centreOnScreen(QWidget* window) {
    QRect screen = window->screen()->availableGeometry();
    QSize outer = window->frameGeometry().size();
    window->move(screen.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void keepSelectionVisible(QWidget* view) {
    QPalette p = view->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    view->setPalette(p);
}

}  // namespace ui
