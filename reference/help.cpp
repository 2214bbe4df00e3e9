// The help window (see help.h). It first opens at left 203, top 117 of the screen.
#include "help.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "texts.h"
#include "ui/form.h"

namespace {

QPlainTextEdit* newMemo(QWidget* parent, const char* name, QRect geometry) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setGeometry(geometry);
    memo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setTabChangesFocus(true);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return memo;
}

}  // namespace

TF_help::TF_help(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Memo1(newMemo(this, "Memo1", {0, 0, 661, 129})),
      Memo2(newMemo(this, "Memo2", {0, 129, 661, 392})),
      B_close(new QPushButton("Закрыть", this)) {
    ui::setUpForm(this, "F_help", "Инструкция для пользователя", {661, 521});

    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    B_close->setObjectName("B_close");
    B_close->setGeometry(562, 488, 75, 25);
    B_close->setAutoDefault(true);
    connect(B_close, &QPushButton::clicked, this, &TF_help::B_closeClick);

    move(203, 117);
}

void TF_help::showEvent(QShowEvent* event) {
    if (!textsLoaded_) {
        textsLoaded_ = true;
        const QFont font = ui::pixelFont("Times New Roman", 16);
        Memo1->setFont(font);
        Memo2->setFont(font);
        Memo1->setPlainText(reference::embeddedText("help/summary.txt"));
        Memo2->setTabStopDistance(8 * Memo2->fontMetrics().averageCharWidth());
        Memo2->setPlainText(reference::embeddedText("help/guide.txt"));
    }
    QWidget::showEvent(event);
}

void TF_help::B_closeClick() { hide(); }
