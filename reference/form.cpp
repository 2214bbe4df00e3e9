// The shared set-up of the reference windows (see form.h).
#include "form.h"

#include <QScreen>
#include <QWidget>

namespace reference {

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
    window->move(screen.center() - QPoint(window->width() / 2, window->height() / 2));
}

}  // namespace reference
