// The textbook window (see tch.h). All thirteen sections are loaded, in their monospaced font, when
// the window is first shown, so choosing a section only switches which view is visible.
#include "tch.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "texts.h"
#include "ui/form.h"

namespace {

struct Section {
    const char* title;  // the list item
    const char* file;   // under data/textbook/
};

constexpr std::array<Section, 13> kSections = {{
    {"Имя прилагательное", "01-adjective.txt"},
    {"Наречия", "02-adverb.txt"},
    {"Алфавит", "03-alphabet.txt"},
    {"Числительные", "04-numeral.txt"},
    {"Предлоги", "05-preposition.txt"},
    {"Местоимения", "06-pronoun.txt"},
    {"Синтаксис простого предложения", "07-simple-sentence.txt"},
    {"Употребление падежей", "08-cases.txt"},
    {"Синтаксис глагола", "09-verb-syntax.txt"},
    {"Конъюнктив", "10-subjunctive.txt"},
    {"Век, год, сезоны, месяцы, дни, часы", "11-calendar.txt"},
    {"Имя существительное", "12-noun.txt"},
    {"Глагол", "13-verb.txt"},
}};

}  // namespace

TF_tch::TF_tch(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Memo1(newMemo(1)),
      CB_select(new QComboBox(this)),
      Memo2(newMemo(2)),
      Memo3(newMemo(3)),
      Memo4(newMemo(4)),
      Memo5(newMemo(5)),
      Memo6(newMemo(6)),
      Memo7(newMemo(7)),
      Memo8(newMemo(8)),
      Memo9(newMemo(9)),
      Memo10(newMemo(10)),
      Memo11(newMemo(11)),
      Memo12(newMemo(12)),
      Memo13(newMemo(13)),
      B_close(new QPushButton("Закрыть", this)),
      memos_{Memo1, Memo2, Memo3,  Memo4,  Memo5,  Memo6, Memo7,
             Memo8, Memo9, Memo10, Memo11, Memo12, Memo13} {
    ui::setUpForm(this, "F_tch", "Учебник", {706, 530});

    CB_select->setObjectName("CB_select");
    CB_select->setGeometry(8, 504, 225, 21);
    CB_select->setMaxVisibleItems(13);
    for (const Section& section : kSections) CB_select->addItem(section.title);
    connect(CB_select, &QComboBox::activated, this, &TF_tch::CB_selectChange);

    B_close->setObjectName("B_close");
    B_close->setGeometry(592, 504, 105, 21);
    B_close->setAutoDefault(true);
    connect(B_close, &QPushButton::clicked, this, &TF_tch::B_closeClick);
    setTabOrder(CB_select, B_close);

    ui::centreOnScreen(this);
    FormCreate();
}

QPlainTextEdit* TF_tch::newMemo(int number) {
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QString("Memo%1").arg(number));
    memo->setGeometry(0, 0, 705, 497);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->hide();
    return memo;
}

void TF_tch::loadTexts() {
    if (textsLoaded_) return;
    textsLoaded_ = true;
    const QFont font = ui::pixelFont("Courier New", 15);
    for (size_t i = 0; i < memos_.size(); ++i) {
        memos_[i]->setFont(font);
        memos_[i]->setPlainText(
            reference::embeddedText(QString("textbook/") + kSections.at(i).file));
    }
}

void TF_tch::showEvent(QShowEvent* event) {
    loadTexts();
    QWidget::showEvent(event);
}

void TF_tch::B_closeClick() { hide(); }

void TF_tch::CB_selectChange() {
    int k = CB_select->currentIndex();
    if (k < 0 || k > 12) return;
    MemoHide();
    memo(k + 1)->show();
}

void TF_tch::MemoHide() {
    for (QPlainTextEdit* memo : memos_) memo->hide();
}

void TF_tch::FormCreate() {
    CB_select->setCurrentIndex(0);  // emits no activated(), so CB_selectChange does not run
    Memo1->show();
}
