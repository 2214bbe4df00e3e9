// The editor's grid.
#include "edit_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "cell_editor.h"
#include "edit_model.h"
#include "ui/form.h"

// The grid's selection model: a new current row is admitted by the dataset first.
class EditGrid::Selection : public QItemSelectionModel {
  public:
    Selection(QAbstractItemModel* model, EditGrid* grid)
        : QItemSelectionModel(model, grid), grid_(grid) {}

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override {
        QItemSelectionModel::setCurrentIndex(grid_->admit(index), command);
    }

  private:
    EditGrid* grid_;
};

EditGrid::EditGrid(QWidget* parent) : QTableView(parent), delegate_(new CellDelegate(this)) {
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setShowGrid(true);
    // The row indicator: a narrow column at the left marking the current row and its state.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(10);
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->setFixedWidth(12);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // The selection stays visible, in its active colours, while the grid has no focus.
    ui::keepSelectionVisible(this);
}

void EditGrid::setEditModel(EditModel* model) {
    // While rows come and go the view moves its current row itself: that is no move of the dataset.
    // The "about to" signals reach this grid before the view (connected first), the others after
    // it.
    auto begin = [this] { ++modelChanging_; };
    auto end = [this] { --modelChanging_; };
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    setModel(model);
    connect(model, &QAbstractItemModel::rowsInserted, this, end);
    connect(model, &QAbstractItemModel::rowsRemoved, this, end);
    connect(model, &QAbstractItemModel::modelReset, this, end);
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(new Selection(model, this));
    delete old;
}

QModelIndex EditGrid::admit(const QModelIndex& target) {
    if (showing_ || moving_ || modelChanging_ > 0 || !mover_ || !target.isValid()) return target;
    QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == target.row()) return target;
    if (!finishEditing()) return current;
    QScopedValueRollback<bool> moving(moving_, true);
    int row = mover_(current.isValid() ? current.row() : -1, target.row());
    return row < 0 ? QModelIndex() : model()->index(row, target.column());
}

bool EditGrid::finishEditing() {
    if (state() != QAbstractItemView::EditingState) return true;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return true;
    commitData(editor);
    if (!delegate_->stored()) return false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void EditGrid::showRow(int row) {
    if (!model() || row < 0 || row >= model()->rowCount()) return;
    QScopedValueRollback<bool> showing(showing_, true);
    QModelIndex index = model()->index(row, std::max(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void EditGrid::selectCurrent() {
    QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isSelected(current))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void EditGrid::keyPressEvent(QKeyEvent* event) {
    Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    int key = event->key();
    if (key == Qt::Key_Insert && modifiers == Qt::NoModifier) {
        emit insertKey();
        return;
    }
    if (key == Qt::Key_Delete && modifiers == Qt::ControlModifier) {
        emit deleteKey();
        return;
    }
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        emit escapeKey();
        return;
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier)) {
        leaveGrid(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return;
    }
    if (key == Qt::Key_Down && modifiers == Qt::NoModifier && model()) {
        int rows = model()->rowCount();
        if (rows == 0 || currentIndex().row() == rows - 1) {
            if (finishEditing()) emit downFromLastRow();
            return;
        }
    }
    QTableView::keyPressEvent(event);
    selectCurrent();
}

void EditGrid::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    selectCurrent();  // rows above the click may have gone while the dataset moved
}

void EditGrid::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    selectCurrent();
}

QModelIndex EditGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = currentIndex();
    if (model() && current.isValid() && (action == MoveNext || action == MovePrevious)) {
        int columns = model()->columnCount();
        int cell = current.row() * columns + current.column() + (action == MoveNext ? 1 : -1);
        if (cell < 0 || cell >= model()->rowCount() * columns) return {};
        return model()->index(cell / columns, cell % columns);
    }
    return QTableView::moveCursor(action, modifiers);
}

bool EditGrid::atTabEnd(bool next) const {
    QModelIndex current = currentIndex();
    if (!model() || !current.isValid()) return true;
    int cell = current.row() * model()->columnCount() + current.column();
    return next ? cell == model()->rowCount() * model()->columnCount() - 1 : cell == 0;
}

bool EditGrid::leaveGrid(bool next) {
    if (!finishEditing()) return true;  // a refused text keeps the focus in its cell
    return QWidget::focusNextPrevChild(next);
}

bool EditGrid::focusNextPrevChild(bool next) {
    if (atTabEnd(next)) return leaveGrid(next);
    return QTableView::focusNextPrevChild(next);
}

void EditGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab in a cell editor stores the text and asks for the next cell; there is none after the
    // last.
    bool leave = (hint == QAbstractItemDelegate::EditNextItem && atTabEnd(true)) ||
                 (hint == QAbstractItemDelegate::EditPreviousItem && atTabEnd(false));
    QTableView::closeEditor(editor, leave ? QAbstractItemDelegate::NoHint : hint);
    if (leave) QWidget::focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}
