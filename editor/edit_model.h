// The editor's rows as a table model: the rows of the table object, two columns showing its fields
// LAT and RUS, and the row indicator in the vertical header. The table object holds the rows and
// the editing state; the model follows its rows as its observer and knows nothing of widgets.
#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "store/table.h"

class EditModel : public QAbstractTableModel, private store::Table::Observer {
    Q_OBJECT

  public:
    // The width in characters of the field a cell shows, an int.
    static constexpr int FieldWidthRole = Qt::UserRole + 1;

    // The model observes table from now on; it must not outlive it while views still read it.
    explicit EditModel(store::Table& table, QObject* parent = nullptr);

    // The text of a cell; empty when the table is closed or has no such field.
    QString text(int row, int column) const;
    // Stores text typed into a cell of the row being edited or inserted. Throws
    // store::EncodingError for a character without a Windows-1251 code and store::EngineError for
    // text longer than the field or a row not being edited; the cell then keeps its text.
    void setText(const QModelIndex& index, const QString& text);
    // Call after the table's current row or state changed: texts and the indicator are shown anew.
    void stateChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Refuses (false) what setText refuses.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::optional<size_t> field(int column) const;

    void rowAboutToBeInserted(size_t row) override;
    void rowInserted() override;
    void rowAboutToBeRemoved(size_t row) override;
    void rowRemoved() override;
    void rowsAboutToBeReset() override;
    void rowsReset() override;

    store::Table& table_;
};
