// A message box that always shows its whole text. Qt's own box narrows a long message to half the
// screen and wraps it at blanks only, so a message with a long run of characters and no blank in it
// (the rejected characters of a key phrase) runs past the box's edge and is cut off, and a short
// one breaks where a wider box would have kept it on one line. This box keeps a text on one line
// while it fits the screen, and otherwise wraps it at blanks, breaking a run too long for a line
// anywhere. text() is the message as given.
#pragma once

#include <QMessageBox>

class WholeTextBox : public QMessageBox {
    Q_OBJECT

  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fitText();

    bool fitted_ = false;
};
