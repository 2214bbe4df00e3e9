// The editor's grid: cells selected one at a time, the row indicator at the left, Tab from cell to
// cell (Tab on the last cell, Shift+Tab on the first, and Ctrl+Tab anywhere leave the grid), typing
// through a cell editor that stops at the field's width. The keys that act on the
// dataset become signals (Insert, Ctrl+Delete, Esc while no cell is being typed in, arrow down from
// the last row), and a move to another row is first asked of the dataset, which may refuse it.
#pragma once

#include <QTableView>
#include <functional>

class CellDelegate;
class EditModel;

class EditGrid : public QTableView {
    Q_OBJECT

  public:
    // Moves the dataset from row `from` (-1: the grid has no current row) to row `to` and returns
    // the row current afterwards, counted as the rows are then; -1 when there is none.
    using RowMover = std::function<int(int from, int to)>;

    explicit EditGrid(QWidget* parent = nullptr);
    void setEditModel(EditModel* model);
    void setRowMover(RowMover mover) { mover_ = std::move(mover); }

    // Stores what is typed in an open cell editor into its row and closes the editor. False when
    // the text was refused: the editor then stays open.
    bool finishEditing();
    // Makes a row current, keeping the column, without asking the dataset (it is there already).
    void showRow(int row);

  signals:
    void insertKey();
    void deleteKey();  // Ctrl+Delete
    void escapeKey();
    void downFromLastRow();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Tab and Shift+Tab stop at the first and the last cell instead of wrapping round.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // From the last cell (the first, going back) Tab moves the focus on to the next control.
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Typing into a row that takes no typing does nothing (no search by the typed letters).
    void keyboardSearch(const QString&) override {}

  private:
    class Selection;

    QModelIndex admit(const QModelIndex& target);
    // Whether Tab (next) or Shift+Tab has no cell to go to from the current one.
    bool atTabEnd(bool next) const;
    bool leaveGrid(bool next);
    void selectCurrent();

    CellDelegate* delegate_;
    RowMover mover_;
    bool showing_ = false;
    bool moving_ = false;
    int modelChanging_ = 0;
};
