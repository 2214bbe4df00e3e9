// The textbook window F_tch: thirteen sections of Latin grammar in read-only monospaced views,
// stacked one on another; the section chosen in the list is the one visible view. The sections'
// texts are read into the views, in their font, when the window is first shown, not at start-up.
#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TF_tch : public QWidget {
    Q_OBJECT

  public:
    explicit TF_tch(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QComboBox* CB_select;
    QPlainTextEdit *Memo2, *Memo3, *Memo4, *Memo5, *Memo6, *Memo7, *Memo8, *Memo9, *Memo10, *Memo11,
        *Memo12, *Memo13;
    QPushButton* B_close;

    // Memo1 … Memo13 by their number, 1 to 13.
    QPlainTextEdit* memo(int number) const { return memos_.at(number - 1); }

  public slots:
    // Hides the window.
    void B_closeClick();
    // Run when the user chooses an item: shows the memo of the selected item, k -> Memo(k + 1).
    void CB_selectChange();
    // Hides all thirteen memos.
    void MemoHide();
    // Run once when the window is made: selects item 0 and shows Memo1, without running
    // CB_selectChange.
    void FormCreate();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* newMemo(int number);
    void loadTexts();

    std::array<QPlainTextEdit*, 13> memos_;
    bool textsLoaded_ = false;
};
