// The result grid: a read-only view of the result list with whole-row selection, no indicator
// column, and column 0 always the leftmost (a column dragged across the other makes the two
// exchange their numbers). It reports the key presses that produce a character and the left-button
// releases over a data cell, which the main window answers by copying the row into the key field. A
// letter typed in the grid moves nothing (no keyboard search), and the current row is always shown
// selected. While the list has no rows, a click where its first row would stand counts as a click
// on a cell.
#pragma once

#include <QTableView>

class ResultModel;

class ResultGrid : public QTableView {
    Q_OBJECT

  public:
    explicit ResultGrid(QWidget* parent = nullptr);
    void setResultModel(ResultModel* model);

  signals:
    void characterKey();
    void dataCellReleased();
    void popupRequested(const QPoint& globalPos);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyboardSearch(const QString&) override {}
    // Clicks and moves select the row they make current, and nothing ever clears the selection of
    // the current row: not a click below the rows, nor Ctrl+click on the current row.
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;

  private:
    void exchangeColumns(int logical, int oldVisual, int newVisual);
    bool onBlankFirstRow(const QPoint& viewportPos) const;

    ResultModel* model_ = nullptr;
};
