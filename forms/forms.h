// The forms window F_forms: the readings of the words of the last Latin key phrase (each word, each
// entry it can come from, its grammar) above, and the full paradigm of one entry below, in a
// fixed-width font. Made at start-up, hidden; the main window shows it and tells it of each Latin
// search and of the entry of the grid's current row. Choosing a reading asks for its headword to be
// searched.
#pragma once

#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "forms_source.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TF_forms : public QWidget {
    Q_OBJECT

  public:
    explicit TF_forms(forms::Source& source, QWidget* parent = nullptr);

    QLabel* L_words;
    QTreeWidget* LV_words;  // columns: word, entry (LAT — RUS), grammar
    QLabel* L_forms;
    QPlainTextEdit* M_forms;
    QPushButton* B_close;

    forms::Source& source() { return source_; }

    // The key phrase (Windows-1251) of a new Latin search: its readings are shown now when the
    // window is visible, else when it is shown next.
    void followPhrase(const std::string& phrase);
    // The paradigm of the entry whose LAT value is lat, while the window is visible.
    void showEntry(const std::string& lat);

    // The headword that choosing a reading searches for: the Latin letters of LAT up to its first
    // comma or blank.
    static std::string headwordOf(const std::string& lat);

  signals:
    // A reading was chosen by a double click or Enter: its headword should be searched.
    void entryChosen(const QString& headword);

  public slots:
    void B_closeClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void makeControls();
    void fillReadings();
    void addWordRows(const std::string& word, const std::vector<forms::Reading>& readings,
                     const std::map<std::string, std::string>& russian);
    void showParadigm(const std::string& lat);
    void choose(QTreeWidgetItem* item);

    forms::Source& source_;
    std::string phrase_;            // the last Latin key phrase
    bool readingsStale_ = false;    // phrase_ changed while the window was hidden
    bool paradigmFontSet_ = false;  // M_forms has its font, set when the window is first shown
};
