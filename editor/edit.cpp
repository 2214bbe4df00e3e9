// The editor window and its handlers.
#include "edit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/error_report.h"
#include "ui/form.h"

namespace {

const QString kDictionary = QStringLiteral("Словарь");
const QString kProverbs = QStringLiteral("Пословицы");

QFont formFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    return f;
}

QPushButton* button(QWidget* parent, const QString& caption, int left, int width) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, 8, width, 25);
    b->setAutoDefault(true);  // Enter presses the button while it has the focus, as Space does
    return b;
}

}  // namespace

TF_edit::TF_edit(const std::filesystem::path& dataFolder, QWidget* parent)
    : QWidget(parent), T_edit(dataFolder) {
    setObjectName(QStringLiteral("F_edit"));
    setWindowTitle(QStringLiteral("Редактирование дополнительной базы"));
    setFont(formFont());
    resize(542, 428);  // the client area of a 550 x 455 window
    setAttribute(Qt::WA_QuitOnClose, false);
    makeControls();

    T_edit.setName("ruslatx");
    T_edit.open();
    B_base->setText(kDictionary);
    showState();
    connect(qApp, &QApplication::focusChanged, this, &TF_edit::focusChanged);
}

TF_edit::~TF_edit() {
    // The grid and the model go while the table they show is still there.
    disconnect(qApp, nullptr, this, nullptr);
    delete DB_edit;
    delete DS_edit;
}

void TF_edit::makeControls() {
    // Made first, so that should the opening fail the model is deleted first too.
    DS_edit = new EditModel(T_edit, this);
    DB_edit = new EditGrid(this);
    DB_edit->setEditModel(DS_edit);
    DB_edit->setColumnWidth(0, 250);
    DB_edit->setColumnWidth(1, 258);
    DB_edit->setRowMover([this](int from, int to) { return moveRow(from, to); });

    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(35);
    B_base = button(Panel1, QStringLiteral("B_base"), 8, 97);
    QFont bold = B_base->font();
    bold.setBold(true);
    B_base->setFont(bold);
    DBNavigator1 = new EditNavigator(Panel1);
    DBNavigator1->setGeometry(112, 8, 340, 25);
    B_close = button(Panel1, QStringLiteral("Закрыть"), 464, 75);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DB_edit, 1);
    layout->addWidget(Panel1);
    setTabOrder(DB_edit, B_base);
    setTabOrder(B_base, B_close);

    connect(B_close, &QPushButton::clicked, this, &TF_edit::B_closeClick);
    connect(B_base, &QPushButton::clicked, this, &TF_edit::B_baseClick);
    connect(DBNavigator1, &EditNavigator::clicked, this, &TF_edit::navigatorClicked);
    connect(DB_edit, &EditGrid::insertKey, this, [this] { run([this] { T_edit.insert(); }); });
    connect(DB_edit, &EditGrid::deleteKey, this, &TF_edit::deleteRow);
    connect(DB_edit, &EditGrid::escapeKey, this, [this] {
        if (T_edit.isOpen() && T_edit.state() != store::Table::State::Browse)
            run([this] { T_edit.cancel(); });
    });
    connect(DB_edit, &EditGrid::downFromLastRow, this, &TF_edit::downFromLastRow);
}

void TF_edit::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        ui::centreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void TF_edit::tableChanged() { showState(); }

void TF_edit::showState() {
    DS_edit->stateChanged();
    if (T_edit.isOpen() && !T_edit.isEmpty())
        DB_edit->showRow(static_cast<int>(T_edit.currentRow()));
    showNavigatorState();
}

void TF_edit::showNavigatorState() {
    bool open = T_edit.isOpen();
    DBNavigator1->setState(open, open ? static_cast<int>(T_edit.rowCount()) : 0,
                           open ? static_cast<int>(T_edit.currentRow()) : 0,
                           open && T_edit.state() != store::Table::State::Browse);
}

void TF_edit::run(const std::function<void()>& action) {
    if (DB_edit->finishEditing()) {
        errors::guarded([&] {
            if (T_edit.isOpen()) action();
        });
    }
    showState();
}

void TF_edit::navigatorClicked(EditNavigator::Button button) {
    if (!T_edit.isOpen()) return;
    size_t current = T_edit.currentRow();
    size_t rows = T_edit.rowCount();
    switch (button) {
        case EditNavigator::First:
            run([this] { T_edit.moveTo(0); });
            break;
        case EditNavigator::Prior:
            if (current > 0) run([this, current] { T_edit.moveTo(current - 1); });
            break;
        case EditNavigator::Next:
            run([this, current] { T_edit.moveTo(current + 1); });
            break;
        case EditNavigator::Last:
            if (rows > 0) run([this, rows] { T_edit.moveTo(rows - 1); });
            break;
        case EditNavigator::Insert:
            run([this] { T_edit.insert(); });
            DB_edit->setFocus();  // ready for typing
            break;
        case EditNavigator::Delete:
            deleteRow();
            break;
        case EditNavigator::Edit:
            run([this] { T_edit.edit(); });
            DB_edit->setFocus();
            break;
        case EditNavigator::Post:
            run([this] { T_edit.post(); });
            break;
        case EditNavigator::Cancel:
            run([this] { T_edit.cancel(); });
            break;
        case EditNavigator::Refresh:
            run([this] { T_edit.refresh(); });
            break;
    }
}

void TF_edit::deleteRow() {
    if (!T_edit.isOpen() || T_edit.isEmpty() || !DB_edit->finishEditing()) return;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                    QStringLiteral("Delete record?"), QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Ok);
    if (box.exec() != QMessageBox::Ok) return;
    run([this] { T_edit.deleteRow(); });
}

void TF_edit::downFromLastRow() {
    if (!T_edit.isOpen()) return;
    // An untouched new row at the end stays as it is; from any other last row a new one is
    // appended.
    if (T_edit.state() == store::Table::State::Insert && !T_edit.isModified() &&
        T_edit.currentRow() + 1 == T_edit.rowCount())
        return;
    run([this] { T_edit.append(); });
}

int TF_edit::moveRow(int from, int to) {
    if (!T_edit.isOpen() || T_edit.isEmpty()) return -1;
    int current = static_cast<int>(T_edit.currentRow());
    if (from < 0 || to == current) return current;  // the grid only catches up with the table
    try {
        T_edit.moveTo(static_cast<size_t>(to));
    } catch (...) {
        // The grid is in the middle of a key or a click: the report waits until that is over (one
        // report for the moves of a mouse dragged over the rows).
        QString message = errors::currentMessage();
        if (!reportPending_) {
            reportPending_ = true;
            QTimer::singleShot(0, this, [this, message] {
                reportPending_ = false;
                errors::showReport(message);
            });
        }
    }
    DS_edit->stateChanged();
    showNavigatorState();  // the grid shows the row itself
    return static_cast<int>(T_edit.currentRow());
}

void TF_edit::focusChanged(QWidget* old, QWidget* now) {
    // A new untouched row is dropped when the focus leaves the grid for another control here; a
    // typed change stays pending.
    if (!old || !now || now->window() != this) return;
    auto inGrid = [this](QWidget* w) { return w == DB_edit || DB_edit->isAncestorOf(w); };
    if (!inGrid(old) || inGrid(now)) return;
    if (T_edit.state() == store::Table::State::Insert && !T_edit.isModified())
        run([this] { T_edit.cancel(); });
}

void TF_edit::B_closeClick() { hide(); }

void TF_edit::openTable(bool dictionary) {
    B_base->setText(dictionary ? kDictionary : kProverbs);
    T_edit.close();
    tableChanged();
    T_edit.setName(dictionary ? "ruslatx" : "proverbx");
    try {
        T_edit.open();
    } catch (...) {
        tableChanged();
        throw;
    }
    tableChanged();
}

void TF_edit::B_baseClick() {
    errors::guarded([this] { openTable(B_base->text() != kDictionary); });
}
