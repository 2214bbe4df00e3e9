// The result model.
#include "result_model.h"

#include "ui/qtext.h"

ResultModel::ResultModel(store::Query& query, QObject* parent)
    : QAbstractTableModel(parent), query_(query) {
    query_.setObserver(this);
}

ResultModel::~ResultModel() { query_.setObserver(nullptr); }

void ResultModel::setColumnField(int column, const QString& field) {
    fields_[static_cast<size_t>(column)] = field;
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void ResultModel::swapColumns() {
    std::swap(fields_[0], fields_[1]);
    emit headerDataChanged(Qt::Horizontal, 0, 1);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 1));
}

int ResultModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !query_.isOpen()) return 0;
    return static_cast<int>(query_.result().size());
}

int ResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

std::string ResultModel::bytes(int row, int column) const {
    if (!query_.isOpen() || row < 0 || row >= rowCount()) return {};
    auto field = query_.columnIndex(fields_[static_cast<size_t>(column)].toStdString());
    if (!field) return {};
    return std::string(query_.result().text(static_cast<size_t>(row), *field));
}

QString ResultModel::text(int row, int column) const {
    return qtext::toQString(bytes(row, column));
}

QVariant ResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return text(index.row(), index.column());
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1)
        return {};
    return fields_[static_cast<size_t>(section)].toUpper();
}
