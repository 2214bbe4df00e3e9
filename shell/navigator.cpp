// The navigator's buttons.
#include "navigator.h"

#include <QToolButton>

#include "ui/button_row.h"

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    const ui::ButtonFace faces[4] = {{"|\u25C0", "First record"},
                                     {"\u25C0", "Prior record"},
                                     {"\u25B6", "Next record"},
                                     {"\u25B6|", "Last record"}};
    const int width = 23;  // four buttons across the navigator's 92 pixels
    std::vector<QToolButton*> row = ui::makeButtonRow(this, faces, width);
    void (Navigator::*announce[4])() = {&Navigator::firstClicked, &Navigator::priorClicked,
                                        &Navigator::nextClicked, &Navigator::lastClicked};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = row[i];
        connect(row[i], &QToolButton::clicked, this, announce[i]);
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
