// The About window F_about: the product name and version over the credits.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;

class TF_about : public QWidget {
    Q_OBJECT

  public:
    explicit TF_about(QWidget* parent = nullptr);

    QPushButton* B_close;
    QTextEdit* Memo1;  // the credits
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Panel2;

  public slots:
    // Hides the window.
    void B_closeClick();
};
