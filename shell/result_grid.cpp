// The result grid.
#include "result_grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>

#include "result_model.h"
#include "ui/form.h"

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a long text is cut at the cell edge
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->setMinimumSectionSize(10);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setFrameShadow(QFrame::Sunken);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The selection stays visible, in its active colours, while the grid has no focus.
    ui::keepSelectionVisible(this);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &ResultGrid::exchangeColumns);
}

void ResultGrid::setResultModel(ResultModel* model) {
    model_ = model;
    setModel(model);
    setColumnWidth(0, 268);
    setColumnWidth(1, 266);
}

void ResultGrid::exchangeColumns(int, int, int) {
    // Put the sections back in logical order and let the model's columns trade their fields and
    // widths instead, so that column 0 is always the leftmost.
    QHeaderView* header = horizontalHeader();
    int width0 = columnWidth(0);
    int width1 = columnWidth(1);
    {
        QSignalBlocker block(header);
        header->moveSection(header->visualIndex(0), 0);
    }
    if (model_) model_->swapColumns();
    setColumnWidth(0, width1);
    setColumnWidth(1, width0);
}

void ResultGrid::keyPressEvent(QKeyEvent* event) {
    if (!event->text().isEmpty()) emit characterKey();
    QTableView::keyPressEvent(event);
}

void ResultGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && (indexAt(at).isValid() || onBlankFirstRow(at)))
        emit dataCellReleased();
}

bool ResultGrid::onBlankFirstRow(const QPoint& viewportPos) const {
    if (!model() || model()->rowCount() > 0) return false;
    QHeaderView* header = horizontalHeader();
    int right = header->sectionViewportPosition(header->logicalIndex(header->count() - 1)) +
                header->sectionSize(header->logicalIndex(header->count() - 1));
    return viewportPos.x() >= 0 && viewportPos.x() < right && viewportPos.y() >= 0 &&
           viewportPos.y() < verticalHeader()->defaultSectionSize();
}

QItemSelectionModel::SelectionFlags ResultGrid::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
    QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, event);
    if (!index.isValid() || command.testFlag(QItemSelectionModel::Deselect) ||
        command.testFlag(QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void ResultGrid::contextMenuEvent(QContextMenuEvent* event) {
    emit popupRequested(event->globalPos());
}
