// The navigator's buttons.
#include "navigator.h"

#include <QToolButton>

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    struct ButtonFace {
        const char* glyph;
        const char* hint;
        void (Navigator::*signal)();
    };
    const ButtonFace faces[4] = {{"|\u25C0", "First record", &Navigator::firstClicked},
                           {"\u25C0", "Prior record", &Navigator::priorClicked},
                           {"\u25B6", "Next record", &Navigator::nextClicked},
                           {"\u25B6|", "Last record", &Navigator::lastClicked}};
    const int width = 23;  // four buttons across the navigator's 92 pixels
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(faces[i].glyph));
        b->setToolTip(QString::fromLatin1(faces[i].hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(i * width, 0, width, 25);
        connect(b, &QToolButton::clicked, this, faces[i].signal);
        buttons_[i] = b;
    }
    setFocusPolicy(Qt::NoFocus);
    setState(false, true, true);
}

void Navigator::setState(bool open, bool atBeginning, bool atEnd) {
    buttons_[0]->setEnabled(open && !atBeginning);
    buttons_[1]->setEnabled(open && !atBeginning);
    buttons_[2]->setEnabled(open && !atEnd);
    buttons_[3]->setEnabled(open && !atEnd);
}
