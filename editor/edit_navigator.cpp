// The editor's navigator.
#include "edit_navigator.h"

#include <QToolButton>

#include "ui/button_row.h"

EditNavigator::EditNavigator(QWidget* parent) : QWidget(parent) {
    const ui::ButtonFace faces[kButtons] = {{"|\u25C0", "Первая запись"},
                                            {"\u25C0", "Предыдущая запись"},
                                            {"\u25B6", "Следующая запись"},
                                            {"\u25B6|", "Последняя запись"},
                                            {"+", "Добавить запись"},
                                            {"\u2212", "Удалить запись"},
                                            {"\u25B2", "Редактировать запись"},
                                            {"\u2713", "Сохранить запись"},
                                            {"\u2715", "Отмена редактирования"},
                                            {"\u21BB", "Обновить данные"}};
    const int width = 34;  // ten buttons across the navigator's 340 pixels
    std::vector<QToolButton*> row = ui::makeButtonRow(this, faces, width);
    for (int i = 0; i < kButtons; ++i) {
        buttons_[static_cast<size_t>(i)] = row[static_cast<size_t>(i)];
        connect(row[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { emit clicked(static_cast<Button>(i)); });
    }
    setFocusPolicy(Qt::NoFocus);
    setState(false, 0, 0, false);
}

void EditNavigator::setState(bool open, int rowCount, int currentRow, bool editing) {
    bool up = open && currentRow > 0;
    bool down = open && currentRow + 1 < rowCount;
    bool hasRow = open && rowCount > 0;
    bool pending = open && editing;
    bool idle = open && !editing;
    // first, prior, next, last, insert, delete, edit, post, cancel, refresh
    const bool enabled[kButtons] = {up, up, down, down, open, hasRow, idle, pending, pending, open};
    for (int i = 0; i < kButtons; ++i) buttons_[static_cast<size_t>(i)]->setEnabled(enabled[i]);
}
