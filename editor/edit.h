// The editor window F_edit: the one place where the user writes entries, in the additional tables
// ruslatx.dbf and proverbx.dbf, through the table object T_edit.
#pragma once

#include <QWidget>
#include <filesystem>

#include "table.h"

class QPushButton;
class QTableView;

class TF_edit : public QWidget {
    Q_OBJECT

public:
    // Makes the window and opens T_edit on "ruslatx". Throws store::EngineError when it cannot.
    explicit TF_edit(const std::filesystem::path& dataFolder, QWidget* parent = nullptr);

    store::Table T_edit;
    QTableView* DB_edit;
    QWidget* Panel1;
    QPushButton* B_base;
    QPushButton* B_close;

    // Call after T_edit was closed or opened from outside: the grid reads it anew.
    void tableChanged();

public slots:
    void B_closeClick();
    void B_baseClick();
};
