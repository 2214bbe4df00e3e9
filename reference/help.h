// The help window F_help: the short help summary above, the user guide below it.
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
};
