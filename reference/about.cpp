// The About window (see about.h): a small tool window, centred the first time it is shown, whose
// close button has the focus.
#include "about.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "texts.h"
#include "ui/form.h"

TF_about::TF_about(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      B_close(new QPushButton("Закрыть", this)),
      Memo1(new QTextEdit(this)),
      Panel1(new QFrame(this)),
      Label1(new QLabel("SERMOVOX", Panel1)),
      Panel2(new QLabel("ver 1.2 final", Panel1)) {
    ui::setUpForm(this, "F_about", "About", {441, 362});

    B_close->setObjectName("B_close");
    B_close->setGeometry(0, 336, 441, 25);
    B_close->setAutoDefault(true);
    connect(B_close, &QPushButton::clicked, this, &TF_about::B_closeClick);

    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(0, 96, 441, 241);
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setFont(ui::pixelFont("MS Sans Serif", 16, true));
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    Memo1->setPlainText(reference::embeddedText("credits.txt"));

    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 441, 97);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 8, 425, 73);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(ui::pixelFont("Times New Roman", 64));

    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(96, 72, 241, 17);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setAutoFillBackground(true);

    setTabOrder(B_close, Memo1);
    B_close->setFocus();
    ui::centreOnScreen(this);
}

void TF_about::B_closeClick() { hide(); }
