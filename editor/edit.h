// The editor window F_edit: the one place where the user writes entries, in the additional tables
// ruslatx.dbf and proverbx.dbf, through the table object T_edit. The grid shows the table through
// the model DS_edit; the table object keeps the browse / edit / insert state, and every write goes
// through to the file at once when a row is posted.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>

#include "edit_grid.h"
#include "edit_model.h"
#include "edit_navigator.h"
#include "store/table.h"

class QPushButton;

class TF_edit : public QWidget {
    Q_OBJECT

  public:
    // Makes the window, hidden, and opens T_edit on "ruslatx". Throws store::EngineError when it
    // cannot.
    explicit TF_edit(const std::filesystem::path& dataFolder, QWidget* parent = nullptr);
    ~TF_edit() override;

    store::Table T_edit;
    EditModel* DS_edit;
    EditGrid* DB_edit;
    QWidget* Panel1;
    EditNavigator* DBNavigator1;
    QPushButton* B_close;
    // Its caption names the table being edited: "Словарь" (ruslatx) or "Пословицы" (proverbx).
    QPushButton* B_base;

    // Call after T_edit was closed or opened from outside: the grid shows it anew.
    void tableChanged();
    // Opens T_edit on the additional table of the dictionary (ruslatx) or of the proverbs
    // (proverbx), names it on the base button and shows it. The engine's error when it cannot be
    // opened; the grid then shows the table closed.
    void openTable(bool dictionary);

  public slots:
    void B_closeClick();
    void B_baseClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void makeControls();
    // Stores what is typed in the grid's cell, runs the action on the open table through the error
    // report, and shows the table's state.
    void run(const std::function<void()>& action);
    // The grid and the navigator show the table's current row and state.
    void showState();
    void showNavigatorState();
    void navigatorClicked(EditNavigator::Button button);
    void deleteRow();
    void downFromLastRow();
    int moveRow(int from, int to);
    void focusChanged(QWidget* old, QWidget* now);

    bool shownBefore_ = false;
    bool reportPending_ = false;
};
