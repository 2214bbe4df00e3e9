// The message box that shows its whole text.
#include "whole_text_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>

namespace {

// A run of this many characters without a blank is broken anywhere, should it not fit a line.
constexpr int kLongRun = 24;

// The text with a zero-width break opportunity after every character of each long run.
QString breakableText(const QString& text) {
    QString out;
    int run = 0;
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        run = c.isSpace() ? 0 : run + 1;
        out += c;
        if (run == 0) continue;
        int end = i;
        while (end < text.size() && !text.at(end).isSpace()) ++end;
        int runLength = run - 1 + (end - i);
        if (runLength >= kLongRun && end > i + 1 && !c.isHighSurrogate()) out += QChar(0x200B);
    }
    return out;
}

}  // namespace

void WholeTextBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // Qt sizes the box here; the text's own fit follows
    if (!fitted_) fitText();
    fitted_ = true;
}

void WholeTextBox::fitText() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!label || !grid || grid->indexOf(label) < 0 || label->text().isEmpty()) return;

    // Qt's label stays, hidden, as the box's text; a breakable copy takes its place on the screen.
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    auto* shown = new QLabel(breakableText(label->text()), this);
    shown->setObjectName(QStringLiteral("wholeText"));
    shown->setTextFormat(Qt::PlainText);
    shown->setAlignment(label->alignment());
    shown->setContentsMargins(label->contentsMargins());
    shown->setTextInteractionFlags(label->textInteractionFlags());
    label->hide();
    grid->addWidget(shown, row, column, rowSpan, columnSpan);
    shown->show();  // the box is being shown already: a new control is not shown with it
    shown->setFixedWidth(0);
    grid->invalidate();
    grid->activate();
    int chrome = grid->totalMinimumSize().width();  // the icon, the margins and the spacing

    // The room the text may take: the screen less a margin, less the icon, buttons and margins.
    QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    int room = std::max(200, screen.width() * 9 / 10 - chrome);
    QMargins margins = shown->contentsMargins();
    int oneLine = QFontMetrics(shown->font()).horizontalAdvance(label->text()) + margins.left() +
                  margins.right() + 2;
    int textWidth = std::min(oneLine, room);
    shown->setWordWrap(textWidth < oneLine);
    shown->setFixedSize(textWidth, shown->wordWrap() ? shown->heightForWidth(textWidth)
                                                     : shown->sizeHint().height());
    grid->invalidate();
    grid->activate();
    setFixedSize(grid->totalMinimumSize());

    // Centred again over the window it belongs to, or the screen, at its new size.
    QRect over = parentWidget() ? parentWidget()->window()->frameGeometry() : screen;
    QPoint topLeft = over.center() - QPoint(width() / 2, height() / 2);
    topLeft.setX(
        std::clamp(topLeft.x(), screen.left(), std::max(screen.left(), screen.right() - width())));
    topLeft.setY(
        std::clamp(topLeft.y(), screen.top(), std::max(screen.top(), screen.bottom() - height())));
    move(topLeft);
}
