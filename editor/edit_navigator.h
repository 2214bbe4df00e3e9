// The editor's navigator: ten flat buttons (moves, insert, delete, edit, post, cancel, refresh)
// with Russian hints, enabled by the state of the dataset they act on.
#pragma once

#include <QWidget>
#include <array>

class QToolButton;

class EditNavigator : public QWidget {
    Q_OBJECT

  public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    static constexpr int kButtons = 10;

    explicit EditNavigator(QWidget* parent = nullptr);

    // Moves only where one is possible, delete only with a row, post and cancel only while a row is
    // being edited or inserted, edit only while none is; nothing while the dataset is closed.
    void setState(bool open, int rowCount, int currentRow, bool editing);

    QToolButton* button(Button b) const { return buttons_[static_cast<size_t>(b)]; }

  signals:
    void clicked(EditNavigator::Button button);

  private:
    std::array<QToolButton*, kButtons> buttons_;
};
