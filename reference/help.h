// The help window F_help: the short help summary above, the user guide below it. Their texts are
// read into the views, in their font, when the window is first shown, not while the program starts.
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TF_help : public QWidget {
    Q_OBJECT

  public:
    explicit TF_help(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;  // the help summary
    QPlainTextEdit* Memo2;  // the user guide
    QPushButton* B_close;

  public slots:
    // Hides the window.
    void B_closeClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool textsLoaded_ = false;
};
