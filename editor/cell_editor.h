// Typing in a cell of the editor's grid: a line edit that stops at the field's width and refuses a
// character that has no Windows-1251 code, where it is typed (also when pasted), with the error
// report; the character never reaches the table, and what was typed before it stays in the cell.
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QValidator>

class QLineEdit;

// Accepts text whose every character has a Windows-1251 code. After a refusal it holds the message
// naming the first character without one.
class Cp1251Validator : public QValidator {
    Q_OBJECT

  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
    // Empty when the last text checked was accepted.
    QString refusal() const { return refusal_; }

  private:
    mutable QString refusal_;
};

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A line edit limited to the field's width (the model's EditModel::FieldWidthRole).
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Stores the text through EditModel::setText; a refusal goes to the error report.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    // Whether the last setModelData stored the text.
    bool stored() const { return stored_; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void reportRefusal(const QPointer<QLineEdit>& editor, const QString& message) const;

    mutable bool stored_ = true;
    mutable bool reporting_ = false;  // the report's box has the focus: the editor stays open
};
