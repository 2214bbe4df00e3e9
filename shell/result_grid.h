// The result grid: a read-only view of the result list with whole-row selection, no indicator
// column, and column 0 always the leftmost (a column dragged across the other makes the two exchange
// their numbers). It reports the key presses that produce a character and the left-button releases
// over a data cell, which the main window answers by copying the row into the key field.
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

private:
    void exchangeColumns(int logical, int oldVisual, int newVisual);

    ResultModel* model_ = nullptr;
};
