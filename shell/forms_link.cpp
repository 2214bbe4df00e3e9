// The main window and the Latin forms: a Latin key phrase without masks that finds nothing in the
// dictionary is looked up word by word as inflected forms, and the entries found are listed; the
// forms window follows each Latin search and the grid's current row, and a reading chosen there is
// searched in the key field.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "forms/forms.h"
#include "main.h"
#include "result_model.h"
#include "search/entries_statement.h"
#include "windows.h"

void TF_main::B_formsClick() {
    if (!F_forms) return;
    connect(F_forms, &TF_forms::entryChosen, this, &TF_main::searchHeadword, Qt::UniqueConnection);
    showWindow(F_forms);
}

void TF_main::afterSearch(const std::string& phrase) {
    if (s_keyfield != "lat") return;
    if (s_base == "ruslat" && Query.recordCount() == 0) findByForms(phrase);
    if (F_forms) F_forms->followPhrase(phrase);
}

bool TF_main::findByForms(const std::string& phrase) {
    if (!F_forms) return false;
    std::vector<std::string> lats;
    for (const std::string& word : search::formWords(phrase))
        for (const forms::Reading& reading : F_forms->source().analyse(word))
            if (std::find(lats.begin(), lats.end(), reading.lat) == lats.end())
                lats.push_back(reading.lat);
    if (lats.empty()) return false;
    s_sql = search::entriesStatement(lats);
    Query.close();
    runStatement(s_sql);
    messagePanel_->setText(QStringLiteral("По формам слова найдено: ") +
                           QString::number(static_cast<qulonglong>(Query.recordCount())) +
                           QStringLiteral("."));
    return true;
}

void TF_main::showFormsOfRow(int row) {
    if (!F_forms || !F_forms->isVisible() || s_base != "ruslat") return;
    for (int column = 0; column < 2; ++column) {
        if (DataSource1->columnField(column).compare(QStringLiteral("LAT"), Qt::CaseInsensitive) !=
            0)
            continue;
        F_forms->showEntry(DataSource1->bytes(row, column));
        return;
    }
}

void TF_main::searchHeadword(const QString& headword) {
    E_str->setText(headword);
    B_enter->click();
}
