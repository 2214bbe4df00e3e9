// The main window: the key field, the letter lists, the result grid with its navigator and popup
// menu, the base panel, the buttons that show the other windows, and the status line. It owns the
// one result statement (Query) and the proverb table of the ticker (T_proverb), and the four fields
// of state s_keyfield, s_pairfield, s_base and s_sql.
#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "store/query.h"
#include "store/table.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QFileDialog;
class QPushButton;
class QStatusBar;
class QTimer;
class QWindow;
class Navigator;
class ResultGrid;
class ResultModel;

class TF_main : public QWidget {
    Q_OBJECT

  public:
    // What the window opens as it is made, read beforehand (start-up reads them on a thread of its
    // own): each gives the result, or throws the engine's error of reading it.
    struct ReadAhead {
        std::function<store::ResultSet()> startListing;  // Query's stored statement, run
        std::function<store::Table::Contents()> proverbs;
    };

    // Makes the window over the tables of dataFolder: opens Query on the whole dictionary and
    // T_proverb on "proverb.dbf". Throws store::EngineError when a table cannot be opened.
    explicit TF_main(const std::filesystem::path& dataFolder, QWidget* parent = nullptr);
    // The same, with what was read ahead.
    TF_main(const std::filesystem::path& dataFolder, const ReadAhead& ahead,
            QWidget* parent = nullptr);
    ~TF_main() override;

    // Controls, named as the window has always named them.
    QWidget* Panel2;
    QLabel* Label1;
    QLineEdit* E_str;
    QWidget* Panel1;
    QComboBox* CB_lat;
    QComboBox* CB_rus;
    QPushButton* B_enter;
    Navigator* DBNavigator1;
    QPushButton* B_save;
    QFrame* P_base;
    QLabel* Label2;
    QPushButton* B_ruslat;
    QPushButton* B_proverb;
    QPushButton* B_edit;
    QPushButton* B_tch;
    QPushButton* B_forms;
    QPushButton* B_help;
    QPushButton* B_about;
    QPushButton* B_close;
    ResultGrid* DBGrid;
    QStatusBar* SBar;
    QTimer* Timer;
    QMenu* PopMenu;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    QAction* N4;
    // The save dialog, made at its first use: making Qt's file dialog is the costliest part of the
    // window, and the user should not wait for it at start-up. It then stays, with its file name.
    QFileDialog* saveDialog();

    store::Query Query;
    store::Table T_proverb;
    ResultModel* DataSource1;

    // State, read by tests.
    const std::string& keyField() const { return s_keyfield; }
    const std::string& pairField() const { return s_pairfield; }
    const std::string& base() const { return s_base; }
    const std::string& searchStatement() const { return s_sql; }
    QString panelText(int panel) const;
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

  public slots:
    void FormCreate();
    void TimerTimer();
    void E_strKeyPress(QChar key);
    void DBGridKeyPress();
    void DBGridCellClick();
    void CB_latChange();
    void CB_rusChange();
    void B_enterClick();
    void B_saveClick();
    void B_ruslatClick();
    void B_proverbClick();
    void B_editClick();
    void B_tchClick();
    void B_formsClick();
    void B_helpClick();
    void B_aboutClick();
    void B_closeClick();
    void N1Click();
    void N2Click();
    void N4Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void makeControls();
    void makeKeyPanel();
    void makeButtonPanel();
    void makeGrid();
    void makeStatusBar();
    void makeTimerAndMenu();
    void layOutControls();
    void connectControls();
    void makeBasePanel();
    void makeSaveDialog();
    void setTabOrder();
    void FormClose();

    void setMessage(const QString& text);  // message panel, repainted at once
    void runStatement(const std::string& text);
    void switchBase(const char* base, QPushButton* bold, QPushButton* normal,
                    const QString& caption);
    void runLetterFilter(QComboBox* list, bool russian);
    void copyFirstColumnToKeyField();
    void syncGridToQuery();
    void onGridRowChanged(int row);
    void onFocusWindowChanged(QWindow* window);
    void showWindow(QWidget* window);
    // The Latin forms (forms_link.cpp): the search through forms after a search that found nothing,
    // and what the forms window is told.
    void afterSearch(const std::string& phrase);
    bool findByForms(const std::string& phrase);
    void showFormsOfRow(int row);
    void searchHeadword(const QString& headword);

    std::filesystem::path dataFolder_;
    std::string s_keyfield;
    std::string s_pairfield;
    std::string s_base;
    std::string s_sql;
    QLabel* messagePanel_;
    QLabel* proverbPanel_;
    QFileDialog* SaveDialog = nullptr;
    QWindow* lastFocusWindow_ = nullptr;
    bool shownBefore_ = false;
    bool syncing_ = false;
};
