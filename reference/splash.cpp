// The splash window (see splash.h): borderless, on top, centred, 300 × 150, showing
// data/splash.bmp.
#include "splash.h"

#include <QLabel>
#include <QPixmap>

#include "texts.h"
#include "ui/form.h"

TF_splash::TF_splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      Image1(new QLabel(this)) {
    ui::setUpForm(this, "F_splash", "Sermovox", {300, 150});
    Image1->setObjectName("Image1");
    Image1->setPixmap(QPixmap::fromImage(reference::embeddedImage("splash.bmp", "bmp")));
    Image1->setGeometry(0, 0, 300, 150);
    ui::centreOnScreen(this);
    show();
}
