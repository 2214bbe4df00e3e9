// The editor's model.
#include "edit_model.h"

#include "store/dbf_header.h"
#include "store/engine_error.h"
#include "ui/qtext.h"

namespace {

const char* const kFields[2] = {"LAT", "RUS"};

}  // namespace

EditModel::EditModel(store::Table& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
    table_.setObserver(this);
}

std::optional<size_t> EditModel::field(int column) const {
    if (!table_.isOpen() || column < 0 || column > 1) return std::nullopt;
    return table_.fieldIndex(kFields[column]);
}

int EditModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !table_.isOpen()) return 0;
    return static_cast<int>(table_.rowCount());
}

int EditModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QString EditModel::text(int row, int column) const {
    auto f = field(column);
    if (!f || row < 0 || row >= rowCount()) return {};
    return qtext::toQString(table_.fieldText(static_cast<size_t>(row), *f));
}

Qt::ItemFlags EditModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the row being edited or inserted takes typing: automatic editing is off.
    auto state = table_.state();
    if ((state == store::Table::State::Edit || state == store::Table::State::Insert) &&
        static_cast<size_t>(index.row()) == table_.currentRow() && field(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant EditModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), index.column());
    if (role == FieldWidthRole) {
        auto f = field(index.column());
        return f ? static_cast<int>(table_.field(*f).width) : 0;
    }
    return {};
}

void EditModel::setText(const QModelIndex& index, const QString& text) {
    auto f = field(index.column());
    if (!f || !(flags(index) & Qt::ItemIsEditable))
        throw store::EngineError(
            store::dbf::tableMessage(table_.fileName(), "запись не в режиме правки"));
    table_.setFieldText(*f, qtext::fromQString(text));
    emit dataChanged(index, index);
}

bool EditModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    try {
        setText(index, value.toString());
        return true;
    } catch (...) {
        return false;
    }
}

void EditModel::stateChanged() {
    int rows = rowCount();
    if (rows == 0) return;
    emit dataChanged(index(0, 0), index(rows - 1, 1));
    emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

QVariant EditModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section == 0 || section == 1 ? QString::fromLatin1(kFields[section]) : QVariant();
    if (section < 0 || section >= rowCount() || static_cast<size_t>(section) != table_.currentRow())
        return QString();
    switch (table_.state()) {
        case store::Table::State::Edit:
            return QStringLiteral("I");
        case store::Table::State::Insert:
            return QStringLiteral("*");
        default:
            return QStringLiteral("\u25B6");
    }
}

void EditModel::rowAboutToBeInserted(size_t row) {
    beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
}

void EditModel::rowInserted() { endInsertRows(); }

void EditModel::rowAboutToBeRemoved(size_t row) {
    beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
}

void EditModel::rowRemoved() { endRemoveRows(); }

void EditModel::rowsAboutToBeReset() { beginResetModel(); }

void EditModel::rowsReset() { endResetModel(); }
