// The result list as a table model: the rows of the open statement, two columns, each showing the
// field whose name it holds (any letter case). It knows nothing of widgets; the grid shows it. It
// resets itself whenever the statement is opened or closed.
#pragma once

#include <QAbstractTableModel>
#include <array>

#include "store/query.h"

class ResultModel : public QAbstractTableModel, private store::Query::Observer {
    Q_OBJECT

  public:
    explicit ResultModel(store::Query& query, QObject* parent = nullptr);
    ~ResultModel() override;

    // The field a column shows; its title is that name.
    void setColumnField(int column, const QString& field);
    QString columnField(int column) const { return fields_[static_cast<size_t>(column)]; }
    // Exchanges what the two columns show (after the user dragged one across the other).
    void swapColumns();
    // The text of a column's field in a row; empty when the list is closed or has no such field.
    QString text(int row, int column) const;
    // The same as Windows-1251 bytes, exactly as the table holds them.
    std::string bytes(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void resultAboutToBeReset() override { beginResetModel(); }
    void resultReset() override { endResetModel(); }

    store::Query& query_;
    std::array<QString, 2> fields_ = {QStringLiteral("LAT"), QStringLiteral("RUS")};
};
