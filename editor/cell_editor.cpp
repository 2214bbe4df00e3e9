// The cell editor of the editor's grid.
#include "cell_editor.h"

#include <QEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include "edit_model.h"
#include "ui/error_report.h"
#include "ui/qtext.h"

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
    refusal_ = qtext::refusal(input).value_or(QString());
    return refusal_.isEmpty() ? Acceptable : Invalid;
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    int width = index.data(EditModel::FieldWidthRole).toInt();
    if (width > 0) editor->setMaxLength(width);  // every Windows-1251 character is one UTF-16 unit
    auto* validator = new Cp1251Validator(editor);
    editor->setValidator(validator);
    QPointer<QLineEdit> guard(editor);
    // Typing or pasting was refused: by the field's width (typing just stops) or by a character.
    connect(editor, &QLineEdit::inputRejected, this, [this, validator, guard] {
        QString message = validator->refusal();
        if (message.isEmpty()) return;
        // Reported once the key (or the paste) is over, not inside the line edit's own handling.
        QMetaObject::invokeMethod(
            const_cast<CellDelegate*>(this),
            [this, guard, message] { reportRefusal(guard, message); }, Qt::QueuedConnection);
    });
    return editor;
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    auto* edit = qobject_cast<EditModel*>(model);
    auto* line = qobject_cast<QLineEdit*>(editor);
    stored_ = true;
    if (!edit || !line || !(index.flags() & Qt::ItemIsEditable)) return;
    stored_ = false;
    QScopedValueRollback<bool> quiet(reporting_, true);  // a report's box must not commit again
    errors::guarded([&] {
        edit->setText(index, line->text());
        stored_ = true;
    });
}

void CellDelegate::reportRefusal(const QPointer<QLineEdit>& editor, const QString& message) const {
    reporting_ = true;
    errors::showReport(message);
    reporting_ = false;
    if (editor) {
        editor->activateWindow();  // the typing goes on where it stopped
        editor->setFocus();
    }
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    // The report's box takes the focus for a moment: that must neither store nor close the cell.
    if (reporting_ && event->type() == QEvent::FocusOut) return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
