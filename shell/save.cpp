// Saving the result list: the save dialog, and the walk of the list from its first row to its last
// through the navigator's actions, written by export/.
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include "export/list_file.h"
#include "main.h"
#include "result_model.h"
#include "ui/error_report.h"
#include "ui/qtext.h"

// The result list as the save walks it: the grid's two columns of the current row.
class ResultRows : public exporter::RowSource {
  public:
    explicit ResultRows(TF_main& window) : w_(window) {}
    size_t recordCount() override { return w_.Query.recordCount(); }
    void first() override {
        if (w_.Query.isOpen()) w_.Query.first();
    }
    void next() override {
        if (w_.Query.isOpen()) w_.Query.next();
    }
    std::string firstText() override { return w_.DataSource1->bytes(currentRow(), 0); }
    std::string secondText() override { return w_.DataSource1->bytes(currentRow(), 1); }

  private:
    int currentRow() const { return static_cast<int>(w_.Query.currentRow()); }
    TF_main& w_;
};

QFileDialog* TF_main::saveDialog() {
    if (!SaveDialog) makeSaveDialog();
    return SaveDialog;
}

void TF_main::makeSaveDialog() {
    SaveDialog = new QFileDialog(this);
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    SaveDialog->setDefaultSuffix(QStringLiteral("txt"));
    SaveDialog->setNameFilter(QStringLiteral("Text Files ( Win-1251 ) (*.txt)"));
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    SaveDialog->setOption(QFileDialog::DontUseNativeDialog, true);
    SaveDialog->setSizeGripEnabled(true);
    SaveDialog->selectFile(QStringLiteral("out.txt"));
}

void TF_main::B_saveClick() {
    errors::guarded([this] {
        QFileDialog* dialog = saveDialog();
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
        QString path = dialog->selectedFiles().first();
        dialog->selectFile(path);  // the next save offers the name last chosen
        setMessage(QStringLiteral("Запись в файл..."));
        ResultRows rows(*this);
        std::string key = qtext::fromQString(E_str->text());
        try {
            exporter::saveList(QFile::encodeName(path).toStdString(), key, rows);
        } catch (...) {
            syncGridToQuery();
            throw;
        }
        syncGridToQuery();
        messagePanel_->setText(QStringLiteral("Файл сохранен."));
    });
}
