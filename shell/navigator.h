// The navigator of the result list: four flat buttons (first, prior, next, last row) with the
// usual hints, enabled by where the list's current row is.
#pragma once

#include <QWidget>

class QToolButton;

class Navigator : public QWidget {
    Q_OBJECT

  public:
    explicit Navigator(QWidget* parent = nullptr);

    // First and prior need an open list not at its beginning; next and last one not at its end.
    void setState(bool open, bool atBeginning, bool atEnd);

    QToolButton* firstButton() const { return buttons_[0]; }
    QToolButton* priorButton() const { return buttons_[1]; }
    QToolButton* nextButton() const { return buttons_[2]; }
    QToolButton* lastButton() const { return buttons_[3]; }

  signals:
    void firstClicked();
    void priorClicked();
    void nextClicked();
    void lastClicked();

  private:
    QToolButton* buttons_[4];
};
