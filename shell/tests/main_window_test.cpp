// The main window over small fixture tables: start-up, search, base switch, letter lists, the grid,
// the navigator, saving and the proverb of the moment.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "editor/edit.h"
#include "reference/about.h"
#include "reference/help.h"
#include "reference/tch.h"
#include "shell/main.h"
#include "shell/navigator.h"
#include "shell/result_grid.h"
#include "shell/result_model.h"
#include "shell/startup.h"
#include "shell/windows.h"
#include "store/engine_error.h"
#include "store/tests/fixture.h"
#include "ui/tests/keys.h"
#include "ui/tests/modal.h"

using store::testing::cp;

namespace {

using keys::type;

void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

// Types a name into the save dialog's file name field and confirms, as a person does. A dialog that
// refused the name and is still open a while later is cancelled, so a test never waits on it.
void typeFileName(QWidget* dialog, const QString& name) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    field->setText(name);
    QPointer<QWidget> open = dialog;
    QTimer::singleShot(5000, [open] {
        if (open && open->isVisible() && QApplication::activeModalWidget() == open)
            qobject_cast<QDialog*>(open.data())->reject();
    });
    QMetaObject::invokeMethod(dialog, "accept");
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<store::testing::TempDir> dir;
    TF_main* w = nullptr;

    QString message() const { return w->panelText(0); }
    QString column(int c) const { return w->DataSource1->columnField(c); }
    QString cell(int row, int c) const { return w->DataSource1->text(row, c); }
    int rows() const { return w->DataSource1->rowCount(); }
    // A click on the grid as the mouse makes it: the pointer moves there first.
    void clickGrid(const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseMove(w->DBGrid->viewport(), at);
        QTest::mouseClick(w->DBGrid->viewport(), Qt::LeftButton, modifiers, at);
    }
    void search(const QString& phrase) {
        w->E_str->clear();
        type(w->E_str, phrase);
        enter(w->E_str);
    }

  private slots:
    void initTestCase() { startup::prepareApplication(); }

    void init() {
        dir = std::make_unique<store::testing::TempDir>();
        store::testing::writeTable(dir->path(), "ruslat.dbf",
                                   {{"aqua, ae f", "вода, влага"},
                                    {"terra, ae f", "земля"},
                                    {"templum, i n", "храм"},
                                    {"tempus, oris n", "время"},
                                    {"amicus, i m", "друг"}},
                                   60, 120);
        store::testing::writeTable(dir->path(), "ruslatx.dbf", {{"aquila, ae f", "орел"}});
        store::testing::writeTable(
            dir->path(), "proverb.dbf",
            {{"Festina lente", "Поспешай медленно"},
             {"Amicus certus in re incerta cernitur", "Верный друг познается в беде"}},
            150, 250);
        store::testing::writeTable(dir->path(), "proverbx.dbf", {}, 150, 250);
        // The windows as the program makes them; the forms window is left out, so that a Latin
        // phrase that finds nothing stays unanswered as the search alone answers it.
        startup::makeWindows(dir->path(), nullptr, startup::Forms::LeftOut);
        w = F_main;
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    void cleanup() {
        startup::destroyWindows();
        w = nullptr;
        dir.reset();
    }

    void startUp() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Sermovox v 1.2"));
        QCOMPARE(message(), QStringLiteral("Записей в базе: 6"));
        QCOMPARE(column(0), QStringLiteral("LAT"));
        QCOMPARE(cell(0, 0), QStringLiteral("amicus, i m"));  // ordered by the Latin text
        QCOMPARE(cell(2, 0),
                 QStringLiteral("aquila, ae f"));  // the additional table with the main one
        QVERIFY(w->B_ruslat->font().bold());
        QVERIFY(!w->B_proverb->font().bold());
        QCOMPARE(w->CB_lat->currentIndex(), -1);
        QCOMPARE(w->CB_rus->count(), 27);
        QCOMPARE(w->CB_lat->count(), 27);
        QCOMPARE(w->CB_rus->itemText(26), QStringLiteral("Я"));
        QCOMPARE(QApplication::focusWidget(), w->E_str);
        QCOMPARE(w->keyField(), std::string("lat"));
        QVERIFY(w->searchStatement().empty());
        QVERIFY(w->panelText(1).contains(
            QStringLiteral("  [ ")));  // the first activation picked a proverb
        QCOMPARE(w->DBGrid->columnWidth(0), 268);
        QVERIFY(!w->DBNavigator1->firstButton()->isEnabled());
        QVERIFY(w->DBNavigator1->lastButton()->isEnabled());
        QCOMPARE(w->DBNavigator1->firstButton()->toolTip(), QStringLiteral("First record"));
    }

    void qtTextsAreRussian() {
        std::unique_ptr<QMenu> menu(w->E_str->createStandardContextMenu());
        QStringList items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) items << action->text().remove('&').section('\t', 0, 0);
        QCOMPARE(items, QStringList({"Отменить действие", "Повторить действие", "Вырезать",
                                     "Копировать", "Вставить", "Удалить", "Выделить всё"}));

        QFileDialog* dialog = w->saveDialog();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove('&'),
                 QStringLiteral("Отмена"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text().remove('&'),
                 QStringLiteral("Имя файла:"));
        QMessageBox question(QMessageBox::Question, QString(), QString(),
                             QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.button(QMessageBox::Yes)->text().remove('&'), QStringLiteral("Да"));
        QCOMPARE(question.button(QMessageBox::No)->text().remove('&'), QStringLiteral("Нет"));
    }

    void startUpWithTheGroundwork_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("error");
        QTest::newRow("tables present") << QString() << QString();
        QTest::newRow("ruslat.dbf missing")
            << "ruslat.dbf" << QStringLiteral("Таблица \"ruslat.dbf\": файл не найден.");
        QTest::newRow("proverb.dbf missing")
            << "proverb.dbf" << QStringLiteral("Таблица \"proverb.dbf\": файл не найден.");
    }

    void startUpWithTheGroundwork() {
        // The program's own sequence, its first listing run on the groundwork's thread.
        QFETCH(QString, missing);
        QFETCH(QString, error);
        std::vector<QString> listed;
        for (int r = 0; r < rows(); ++r) listed.push_back(cell(r, 0) + '|' + cell(r, 1));
        delete F_edit;  // the fixture's windows go; its tables stay for the sequence
        F_edit = nullptr;
        delete w;
        w = nullptr;
        F_main = nullptr;
        if (!missing.isEmpty()) std::filesystem::remove(dir->path() / missing.toStdString());
        startup::Groundwork groundwork(dir->path());
        try {
            startup::makeWindows(dir->path(), &groundwork);
            QVERIFY2(error.isEmpty(), "the windows were made without a table");
        } catch (const store::EngineError& e) {
            QCOMPARE(QString::fromStdString(store::testing::utf(e.what())), error);
            QVERIFY(!F_main);
            return;
        }
        QVERIFY(F_main && F_tch && F_about && F_help && F_edit);
        QCOMPARE(F_main->panelText(0), QStringLiteral("Записей в базе: 6"));
        for (int r = 0; r < static_cast<int>(listed.size()); ++r)
            QCOMPARE(F_main->DataSource1->text(r, 0) + '|' + F_main->DataSource1->text(r, 1),
                     listed[r]);
        startup::destroyWindows();
    }

    void missingTableAtStartUp() {
        std::filesystem::remove(dir->path() / "proverb.dbf");
        try {
            TF_main broken(dir->path());
            QFAIL("made a window without proverb.dbf");
        } catch (const store::EngineError& e) {
            QCOMPARE(QString::fromStdString(store::testing::utf(e.what())),
                     QStringLiteral("Таблица \"proverb.dbf\": файл не найден."));
        }
    }

    void searchLatinAndRussian() {
        search(QStringLiteral("temp"));
        QCOMPARE(message(), QStringLiteral("2 записей найдено."));
        QCOMPARE(rows(), 2);
        QCOMPARE(cell(0, 0), QStringLiteral("templum, i n"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->DBGrid));
        search(QStringLiteral("вода"));
        QCOMPARE(column(0), QStringLiteral("rus"));
        QCOMPARE(w->DBGrid->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("RUS"));
        QCOMPARE(cell(0, 0), QStringLiteral("вода, влага"));
        QCOMPARE(w->keyField(), std::string("rus"));
        search(QStringLiteral("zzz"));
        QCOMPARE(message(), QStringLiteral("0 записей найдено."));
    }

    void rejectedPhrase_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("invalid");
        QTest::addColumn<QString>("keyAfter");
        QTest::newRow("empty") << "" << QStringLiteral("<пустая строка>") << "lat";
        QTest::newRow("digits and hyphen") << "aqua-1"
                                           << "-1"
                                           << "lat";
        QTest::newRow("letters still switch") << QStringLiteral("вода-1") << "-1"
                                              << "rus";
        QTest::newRow("no code in Windows-1251")
            << QStringLiteral("aquā☃") << QStringLiteral("ā☃") << "lat";
        QTest::newRow("yo") << QStringLiteral("ёлка") << QStringLiteral("ё") << "rus";
    }

    void rejectedPhrase() {
        QFETCH(QString, phrase);
        QFETCH(QString, invalid);
        QFETCH(QString, keyAfter);
        std::string before = w->searchStatement();
        int rowsBefore = rows();
        w->E_str->setText(phrase);
        modal::answerNext(modal::pressOk);
        enter(w->E_str);
        QVERIFY(modal::answered());
        QCOMPARE(modal::caption(), QStringLiteral("Error"));
        QCOMPARE(modal::text(), QStringLiteral("Ошибка в ключевой фразе. Недопустимые символы:\"") +
                                    invalid + "\"");
        QCOMPARE(message(), QStringLiteral("Ошибка"));
        QCOMPARE(w->focusWidget(), w->E_str);
        QCOMPARE(w->searchStatement(), before);
        QCOMPARE(rows(), rowsBefore);
        QCOMPARE(QString::fromStdString(w->keyField()), keyAfter);
    }

    void theErrorBoxShowsItsWholeText_data() {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("empty phrase") << QString() << true;
        QTest::newRow("a long run of rejected characters")
            << QStringLiteral("aqua-") + QStringLiteral("1234567890,.;:-").repeated(14) << false;
    }

    void theErrorBoxShowsItsWholeText() {
        QFETCH(QString, phrase);
        QFETCH(bool, oneLine);
        w->E_str->setText(phrase);
        QRect screen, box, text;
        QSize needed;
        int lineHeight = 0;
        modal::answerNext([&](QWidget* shown) {
            screen = shown->screen()->availableGeometry();
            box = shown->frameGeometry();
            for (QLabel* label : shown->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty()) continue;
                QFontMetrics metrics(label->font());
                text = label->contentsRect();
                needed = metrics
                             .boundingRect(QRect(0, 0, text.width(), 100000), Qt::TextWordWrap,
                                           label->text())
                             .size();
                lineHeight = metrics.lineSpacing();
            }
            modal::pressOk(shown);
        });
        enter(w->E_str);
        QVERIFY(modal::answered());
        QVERIFY2(screen.contains(box), "the box lies within the screen");
        QVERIFY2(needed.width() <= text.width() && needed.height() <= text.height(),
                 "the text fits its label");
        QCOMPARE(needed.height() < 2 * lineHeight, oneLine);
    }

    void maskOnlyKeepsTheColumnsOfTheLastLetterSearch() {
        search(QStringLiteral("вода"));
        w->CB_lat->setCurrentIndex(
            1);  // "A": the filter names LAT first but leaves the key column alone
        QCOMPARE(column(0), QStringLiteral("LAT"));
        search(QStringLiteral("*"));
        QCOMPARE(column(0), QStringLiteral("rus"));
        QCOMPARE(rows(), 6);
    }

    void baseSwitch() {
        search(QStringLiteral("вода"));
        w->E_str->setText(QStringLiteral("amicus"));
        QTest::mouseClick(w->B_proverb, Qt::LeftButton);
        QCOMPARE(message(), QStringLiteral("База \"Пословицы\". 2 записей."));
        QVERIFY(w->B_proverb->font().bold());
        QVERIFY(!w->B_ruslat->font().bold());
        QCOMPARE(w->base(), std::string("proverb"));
        QCOMPARE(column(0), QStringLiteral("rus"));  // the columns stay as the search named them
        QCOMPARE(
            cell(0, 1),
            QStringLiteral("Amicus certus in re incerta cernitur"));  // still by the Latin text
        QCOMPARE(QApplication::focusWidget(), w->E_str);
        QCOMPARE(w->E_str->text(), QStringLiteral("amicus"));
        enter(w->E_str);
        QCOMPARE(message(), QStringLiteral("1 записей найдено."));
        QVERIFY(w->searchStatement().find(
                    "proverb.dbf WHERE UPPER(lat) LIKE UPPER(\"%amicus%\")") != std::string::npos);
    }

    void baseSwitchWithAMissingTable() {
        std::filesystem::remove(dir->path() / "proverbx.dbf");
        modal::answerNext(modal::pressOk);
        QTest::mouseClick(w->B_proverb, Qt::LeftButton);
        QVERIFY(modal::answered());
        QCOMPARE(modal::caption(), QStringLiteral("Sermovox"));
        QCOMPARE(modal::text(), QStringLiteral("Таблица \"proverbx.dbf\": файл не найден."));
        QCOMPARE(message(), QStringLiteral("Ждите..."));
        QCOMPARE(w->base(), std::string("proverb"));
        QVERIFY(!w->Query.isOpen());
        QCOMPARE(rows(), 0);
        QVERIFY(w->B_ruslat->font().bold());
        QVERIFY(!w->DBNavigator1->nextButton()->isEnabled());
        // With the list closed, the grid copies nothing and the menu items do nothing.
        w->E_str->setText(QStringLiteral("keep"));
        QTest::keyClick(w->DBGrid, Qt::Key_A);
        QCOMPARE(w->E_str->text(), QStringLiteral("keep"));
        w->N2->trigger();
        QTest::mouseClick(w->B_ruslat, Qt::LeftButton);
        QCOMPARE(message(), QStringLiteral("База \"Словарь\". 6 записей."));
    }

    void letterLists() {
        w->CB_rus->setCurrentIndex(w->CB_rus->findText(QStringLiteral("В")));
        QCOMPARE(column(0), QStringLiteral("RUS"));
        QCOMPARE(message(), QStringLiteral("2 записей найдено."));
        QCOMPARE(cell(0, 0), QStringLiteral("вода, влага"));
        QCOMPARE(cell(1, 0), QStringLiteral("время"));
        w->CB_lat->setCurrentIndex(w->CB_lat->findText(QStringLiteral("Q")));
        QCOMPARE(message(), QStringLiteral("0 записей найдено."));
        w->CB_lat->setCurrentIndex(0);  // "*": everything
        QCOMPARE(rows(), 6);
        QCOMPARE(w->keyField(), std::string("lat"));
        QCOMPARE(w->CB_rus->currentText(), QStringLiteral("В"));  // the other list keeps its item
    }

    void gridCopiesTheFirstColumn() {
        search(QStringLiteral("вода"));
        QTest::keyClick(w->DBGrid, Qt::Key_Down);  // no character: no copy
        QCOMPARE(w->E_str->text(), QStringLiteral("вода"));
        QTest::keyClick(w->DBGrid, Qt::Key_X);
        QCOMPARE(w->E_str->text(), QStringLiteral("вода, влага"));
        search(QStringLiteral("temp"));
        QRect second = w->DBGrid->visualRect(w->DataSource1->index(1, 1));
        QTest::mouseClick(w->DBGrid->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(w->E_str->text(),
                 QStringLiteral("tempus, oris n"));  // column 0, whatever cell was clicked
        QCOMPARE(w->Query.currentRow(), size_t{1});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->DBGrid));
    }

    void aLetterInTheGridCopiesAndMovesNothing() {
        search(QStringLiteral(
            "aqu*"));  // "aqua, ae f" and "aquila, ae f": type-ahead would jump to the second
        QRect first = w->DBGrid->visualRect(w->DataSource1->index(0, 0));
        QTest::mouseClick(w->DBGrid->viewport(), Qt::LeftButton, {}, first.center());
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(w->DBGrid, Qt::Key_A);
            QCOMPARE(w->E_str->text(), QStringLiteral("aqua, ae f"));
            QCOMPARE(w->DBGrid->currentIndex().row(), 0);
            QCOMPARE(w->Query.currentRow(), size_t{0});
        }
    }

    void theCurrentRowStaysSelected_data() {
        QTest::addColumn<bool>("below");  // a click on the empty area under the rows
        QTest::addColumn<int>("modifiers");
        QTest::newRow("click below the rows") << true << 0;
        QTest::newRow("Ctrl+click on the current row") << false << int(Qt::ControlModifier);
    }

    void theCurrentRowStaysSelected() {
        QFETCH(bool, below);
        QFETCH(int, modifiers);
        search(QStringLiteral("aqu*"));
        QPoint second = w->DBGrid->visualRect(w->DataSource1->index(1, 0)).center();
        clickGrid(second);
        w->E_str->setText(QStringLiteral("keep"));
        clickGrid(below ? second + QPoint(0, 40) : second, Qt::KeyboardModifiers(modifiers));
        if (below) QCOMPARE(w->E_str->text(), QStringLiteral("keep"));  // no cell, no copy
        QCOMPARE(w->DBGrid->currentIndex().row(), 1);
        QModelIndexList selected = w->DBGrid->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.value(0).row(), 1);
    }

    void anEmptyListClickEmptiesTheKeyField() {
        search(QStringLiteral("zzz"));
        QCOMPARE(rows(), 0);
        int rowHeight = w->DBGrid->verticalHeader()->defaultSectionSize();
        w->E_str->setText(QStringLiteral("keep"));
        QTest::mouseClick(w->DBGrid->viewport(), Qt::LeftButton, {},
                          QPoint(20, rowHeight + 20));  // below it
        QCOMPARE(w->E_str->text(), QStringLiteral("keep"));
        QTest::mouseClick(w->DBGrid->viewport(), Qt::LeftButton, {},
                          QPoint(300, rowHeight / 2));  // on it
        QCOMPARE(w->E_str->text(), QString());
    }

    void theKeyFieldHasNoLengthLimit() {
        QString phrase = QString(40000, QChar('a'));
        w->E_str->setText(phrase);
        w->E_str->end(false);
        type(w->E_str, QStringLiteral("bc"));
        QCOMPARE(w->E_str->text().size(), 40002);
        enter(w->E_str);
        QCOMPARE(message(), QStringLiteral("0 записей найдено."));
    }

    void aPhraseOfTooManyWordsSaysWhy_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("box");
        QTest::newRow("50 words run") << 50 << QString();
        QTest::newRow("51 words") << 51
                                  << QStringLiteral("Ошибка в ключевой фразе. Больше 50 слов.");
        QTest::newRow("51 words, one character rejected")
            << 51 << QStringLiteral("Ошибка в ключевой фразе. Недопустимые символы:\"1\"");
    }

    void aPhraseOfTooManyWordsSaysWhy() {
        QFETCH(int, words);
        QFETCH(QString, box);
        QStringList list;
        for (int i = 0; i < words; ++i) list << QStringLiteral("aqua");
        if (box.contains('1')) list.last() += '1';
        w->E_str->setText(list.join(' '));
        if (box.isEmpty()) {  // accepted: the words are alternatives, none the whole key text
            enter(w->E_str);
            QCOMPARE(message(), QStringLiteral("0 записей найдено."));
            return;
        }
        modal::answerNext(modal::pressOk);
        enter(w->E_str);
        QVERIFY(modal::answered());
        QCOMPARE(modal::text(), box);
        QCOMPARE(message(), QStringLiteral("Ошибка"));
    }

    void enterPressesTheFocusedButton() {
        // As a person does it: Tab from the key field to "Искать", then Enter.
        type(w->E_str, QStringLiteral("temp"));
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->B_enter);
        QTest::keyClick(w->B_enter, Qt::Key_Return);
        QCOMPARE(message(), QStringLiteral("2 записей найдено."));

        // Every button of every window, its handlers set aside.
        for (QWidget* window :
             {static_cast<QWidget*>(w), static_cast<QWidget*>(F_edit), static_cast<QWidget*>(F_tch),
              static_cast<QWidget*>(F_about), static_cast<QWidget*>(F_help)}) {
            window->show();
            for (QPushButton* b : window->findChildren<QPushButton*>()) {
                if (!b->isVisibleTo(window)) continue;
                QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
                QSignalSpy clicked(b, &QPushButton::clicked);
                b->setFocus();
                QTest::keyClick(b, Qt::Key_Return);
                QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
                QVERIFY2(clicked.count() == 2, qPrintable(window->objectName() + ": " + b->text()));
            }
        }
    }

    void columnDragExchangesTheColumns() {
        QHeaderView* header = w->DBGrid->horizontalHeader();
        header->moveSection(1, 0);
        QCOMPARE(header->visualIndex(0), 0);
        QCOMPARE(column(0), QStringLiteral("RUS"));
        QTest::keyClick(w->DBGrid, Qt::Key_Space);
        QCOMPARE(w->E_str->text(), cell(static_cast<int>(w->Query.currentRow()), 0));
        QCOMPARE(w->E_str->text(), QStringLiteral("друг"));
    }

    void navigatorAndPopupMenu() {
        w->N2->trigger();
        QCOMPARE(w->Query.currentRow(), size_t{5});
        QVERIFY(!w->DBNavigator1->lastButton()->isEnabled());
        QVERIFY(w->DBNavigator1->firstButton()->isEnabled());
        QCOMPARE(w->DBGrid->currentIndex().row(), 5);
        w->N1->trigger();
        QCOMPARE(w->DBGrid->currentIndex().row(), 0);
        QTest::mouseClick(w->DBNavigator1->nextButton(), Qt::LeftButton);
        QCOMPARE(w->Query.currentRow(), size_t{1});
    }

    void saveTheList() {
        search(QStringLiteral("temp"));
        QString path = QString::fromStdString((dir->path() / "list").string());
        modal::answerNext([&](QWidget* box) {
            auto* dialog = qobject_cast<QFileDialog*>(box);
            QVERIFY(dialog);
            QCOMPARE(dialog->selectedFiles().value(0).section('/', -1), QStringLiteral("out.txt"));
            typeFileName(dialog, path);
        });
        w->N4->trigger();
        QVERIFY(modal::answered());
        QCOMPARE(message(), QStringLiteral("Файл сохранен."));
        std::string file = store::testing::readFile(dir->path() / "list.txt");  // ".txt" added
        std::string rule(78, '-');
        QCOMPARE(file, "[Sermovox 1.0] Searching keys: \"temp\". Records found: 2.\r\n\r\n" + rule +
                           "\r\n" + "templum, i n" + std::string(38, ' ') + cp("храм") + "\r\n" +
                           "tempus, oris n" + std::string(36, ' ') + cp("время") + "\r\n" + rule);
        QCOMPARE(w->DBGrid->currentIndex().row(), 1);  // the walk ends on the last row

        // The next save offers the name last chosen, and replacing that file asks first.
        bool asked = false;
        modal::answerNext([&](QWidget* box) {
            auto* dialog = qobject_cast<QFileDialog*>(box);
            QCOMPARE(dialog->selectedFiles().value(0), path + ".txt");
            modal::answerNext([&](QWidget* question) {
                asked = qobject_cast<QMessageBox*>(question) != nullptr;
                qobject_cast<QMessageBox*>(question)->button(QMessageBox::Yes)->click();
            });
            QMetaObject::invokeMethod(dialog, "accept");
        });
        w->N1->trigger();
        w->E_str->setText(QStringLiteral("\"x\""));
        w->B_save->click();
        QVERIFY(asked);
        QVERIFY(store::testing::readFile(dir->path() / "list.txt")
                    .rfind("[Sermovox 1.0] Searching keys: \"\"x\"\".", 0) == 0);

        modal::answerNext([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
        w->B_save->click();
        QVERIFY(modal::answered());
        QCOMPARE(message(), QStringLiteral("Файл сохранен."));  // cancel changes nothing
    }

    void saveFailureIsReportedNeverSuccess() {
        // A folder that does not exist: either the dialog itself refuses the name (its warning is
        // answered and the dialog cancelled), or the save fails and the report says so. Never
        // success.
        QString missing =
            QString::fromStdString((dir->path() / "no-such-folder" / "x.txt").string());
        modal::answerNext([&](QWidget* box) {
            modal::answerNext(modal::pressOk);
            typeFileName(box, missing);
        });
        w->B_save->click();
        QVERIFY(message() != QStringLiteral("Файл сохранен."));
        if (modal::caption() == QStringLiteral("Sermovox"))
            QCOMPARE(message(), QStringLiteral("Запись в файл..."));
    }

    void proverbOfTheMoment() {
        w->TimerTimer();
        QString text = w->panelText(1);
        QVERIFY(text == QStringLiteral("Поспешай медленно  [ Festina lente ]") ||
                text ==
                    QStringLiteral(
                        "Верный друг познается в беде  [ Amicus certus in re incerta cernitur ]"));
        QCOMPARE(w->Timer->interval(), 10000);
        QVERIFY(w->Timer->isActive());
    }

    void editorFollowsTheBase() {
        QTest::mouseClick(w->B_proverb, Qt::LeftButton);
        QTest::mouseClick(w->B_edit, Qt::LeftButton);
        QCOMPARE(F_edit->B_base->text(), QStringLiteral("Пословицы"));
        QCOMPARE(F_edit->T_edit.fileName(), std::string("proverbx.dbf"));
        QVERIFY(F_edit->isVisible());
        F_edit->B_base->click();
        QCOMPARE(F_edit->T_edit.fileName(), std::string("ruslatx.dbf"));
        QCOMPARE(w->base(), std::string("proverb"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
