// The main window and its handlers.
#include "main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <limits>

#include "editor/edit.h"
#include "navigator.h"
#include "reference/about.h"
#include "reference/help.h"
#include "reference/tch.h"
#include "result_grid.h"
#include "result_model.h"
#include "search/statements.h"
#include "ticker/proverb_pick.h"
#include "ui/error_report.h"
#include "ui/form.h"
#include "ui/qtext.h"
#include "ui/whole_text_box.h"
#include "windows.h"

namespace {

QPushButton* button(QWidget* parent, const char* caption, int left, int top, int width,
                    int height) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setGeometry(left, top, width, height);
    b->setAutoDefault(true);  // Enter presses the button while it has the focus, as Space does
    return b;
}

QLabel* label(QWidget* parent, const char* caption, int left, int top, int width, int height) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setGeometry(left, top, width, height);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

// The text of the box that reports a rejected key phrase: the rejected characters as the user typed
// them, or the reason when every character was accepted (a phrase of too many words).
QString rejectionText(const search::Search& s, const std::u32string& typed) {
    if (s.tooManyWords)
        return QStringLiteral("Ошибка в ключевой фразе. Больше ") +
               QString::number(search::kMaxWords) + QStringLiteral(" слов.");
    QString invalid;
    if (typed.empty())
        invalid = qtext::toQString(s.invalidText);
    else
        for (size_t at : s.rejectedAt) invalid += QString::fromStdU32String(typed.substr(at, 1));
    return QStringLiteral("Ошибка в ключевой фразе. Недопустимые символы:\"") + invalid +
           QStringLiteral("\"");
}

QString countText(size_t count) { return QString::number(static_cast<qulonglong>(count)); }

// The letters of the Russian list: А…И, К…Х, Ч, Щ, Э, Ю, Я (no Ё, Й, Ц, Ш, Ъ, Ы, Ь).
QStringList russianLetterItems() {
    QStringList items{QStringLiteral("*")};
    for (int code = 192; code <= 223; ++code) {
        if (code == 201 || code == 214 || code == 216 || (code >= 218 && code <= 220)) continue;
        items << qtext::toQString(std::string(1, static_cast<char>(code)));
    }
    return items;
}

QStringList latinLetterItems() {
    QStringList items{QStringLiteral("*")};
    for (char c = 'A'; c <= 'Z'; ++c) items << QString(QChar(c));
    return items;
}

}  // namespace

TF_main::TF_main(const std::filesystem::path& dataFolder, QWidget* parent)
    : TF_main(dataFolder, ReadAhead{}, parent) {}

TF_main::TF_main(const std::filesystem::path& dataFolder, const ReadAhead& ahead, QWidget* parent)
    : QWidget(parent), Query(dataFolder), T_proverb(dataFolder), dataFolder_(dataFolder) {
    setWindowTitle(QStringLiteral("Sermovox v 1.2"));
    setFont(ui::pixelFont("MS Sans Serif", 11));
    resize(661, 523);
    makeControls();
    setTabOrder();

    // The stored components open in layout order; a table that cannot be opened ends the making.
    Query.setText(search::kStartStatement);
    if (ahead.startListing)
        Query.open(ahead.startListing());
    else
        Query.open();
    T_proverb.setName(ticker::kProverbTable);
    if (ahead.proverbs)
        T_proverb.open(ahead.proverbs());
    else
        T_proverb.open();
    Timer->start();

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TF_main::onFocusWindowChanged);
    errors::guarded([this] { FormCreate(); });
}

// The result model observes Query, a member: it goes first.
TF_main::~TF_main() { delete DataSource1; }

void TF_main::makeControls() {
    makeKeyPanel();
    makeButtonPanel();
    makeGrid();
    makeStatusBar();
    makeTimerAndMenu();
    layOutControls();
    connectControls();
}

// The key field across the top.
void TF_main::makeKeyPanel() {
    Panel2 = new QWidget(this);
    Panel2->setFixedHeight(41);
    Label1 = label(Panel2, "Ключевые слова", 8, 8, 89, 17);
    E_str = new QLineEdit(Panel2);
    E_str->setGeometry(106, 8, 551, 21);
    E_str->setFont(ui::pixelFont("Times New Roman", 13));
    E_str->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    connect(E_str, &QLineEdit::returnPressed, this, [this] { E_strKeyPress(QChar(13)); });
}

// The right panel: the letter lists, the search, the navigator, the save, the bases and the
// windows.
void TF_main::makeButtonPanel() {
    Panel1 = new QWidget(this);
    Panel1->setFixedWidth(105);
    CB_lat = new QComboBox(Panel1);
    CB_lat->setGeometry(7, 0, 45, 21);
    CB_lat->addItems(latinLetterItems());
    CB_lat->setToolTip(QStringLiteral("LAT"));
    CB_rus = new QComboBox(Panel1);
    CB_rus->setGeometry(55, 0, 45, 21);
    CB_rus->addItems(russianLetterItems());
    CB_rus->setToolTip(QStringLiteral("RUS"));
    for (QComboBox* list : {CB_lat, CB_rus}) {
        list->setMaxVisibleItems(27);
        list->setCurrentIndex(-1);
    }
    connect(CB_lat, &QComboBox::currentIndexChanged, this, &TF_main::CB_latChange);
    connect(CB_rus, &QComboBox::currentIndexChanged, this, &TF_main::CB_rusChange);

    B_enter = button(Panel1, "Искать", 8, 32, 92, 25);
    DBNavigator1 = new Navigator(Panel1);
    DBNavigator1->setGeometry(8, 64, 92, 25);
    B_save = button(Panel1, "Сохранить", 8, 104, 92, 25);
    makeBasePanel();
    B_tch = button(Panel1, "Учебник", 8, 304, 92, 25);
    B_forms = button(Panel1, "Формы", 8, 336, 92, 25);
    B_help = button(Panel1, "Помощь", 8, 368, 92, 25);
    B_about = button(Panel1, "О программе", 8, 400, 92, 25);
    B_close = button(Panel1, "Выход", 8, 432, 92, 25);
}

// The result grid over the statement's rows.
void TF_main::makeGrid() {
    DataSource1 = new ResultModel(Query, this);
    DBGrid = new ResultGrid(this);
    // The header's font first: the header measures its sections in the bold of its font, and would
    // otherwise load the bold of the grid's font for nothing.
    DBGrid->horizontalHeader()->setFont(ui::pixelFont("MS Sans Serif", 11));
    DBGrid->setFont(ui::pixelFont("Times New Roman", 13));
    DBGrid->setResultModel(DataSource1);
    // Every new or closed list puts the grid and the navigator on the statement's current row; the
    // grid has reset itself first (it was connected first).
    connect(DataSource1, &QAbstractItemModel::modelReset, this, &TF_main::syncGridToQuery);
    connect(DBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onGridRowChanged(current.row()); });
}

// The status bar: the message panel and the proverb of the moment.
void TF_main::makeStatusBar() {
    SBar = new QStatusBar(this);
    SBar->setFixedHeight(19);
    SBar->setSizeGripEnabled(true);
    messagePanel_ = new QLabel(SBar);
    messagePanel_->setFixedWidth(200);
    messagePanel_->setFrameShape(QFrame::Panel);
    messagePanel_->setFrameShadow(QFrame::Sunken);
    proverbPanel_ = new QLabel(SBar);
    proverbPanel_->setFrameShape(QFrame::Panel);
    proverbPanel_->setFrameShadow(QFrame::Sunken);
    proverbPanel_->setMinimumWidth(1);
    SBar->addWidget(messagePanel_);
    SBar->addWidget(proverbPanel_, 1);
}

// The proverb timer and the grid's popup menu.
void TF_main::makeTimerAndMenu() {
    Timer = new QTimer(this);
    Timer->setInterval(10000);
    connect(Timer, &QTimer::timeout, this, &TF_main::TimerTimer);

    PopMenu = new QMenu(this);
    N1 = PopMenu->addAction(QStringLiteral("В начало"));
    N2 = PopMenu->addAction(QStringLiteral("В конец"));
    N3 = PopMenu->addSeparator();
    N4 = PopMenu->addAction(QStringLiteral("Сохранить"));
    connect(N1, &QAction::triggered, this, &TF_main::N1Click);
    connect(N2, &QAction::triggered, this, &TF_main::N2Click);
    connect(N4, &QAction::triggered, this, &TF_main::N4Click);
}

// The key panel on top, the grid with the right panel beside it, the status bar below.
void TF_main::layOutControls() {
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(DBGrid, 1);
    middle->addWidget(Panel1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    layout->addLayout(middle, 1);
    layout->addWidget(SBar);
}

// The buttons, the grid and the navigator to their handlers.
void TF_main::connectControls() {
    connect(B_enter, &QPushButton::clicked, this, &TF_main::B_enterClick);
    connect(B_save, &QPushButton::clicked, this, &TF_main::B_saveClick);
    connect(B_ruslat, &QPushButton::clicked, this, &TF_main::B_ruslatClick);
    connect(B_proverb, &QPushButton::clicked, this, &TF_main::B_proverbClick);
    connect(B_edit, &QPushButton::clicked, this, &TF_main::B_editClick);
    connect(B_tch, &QPushButton::clicked, this, &TF_main::B_tchClick);
    connect(B_forms, &QPushButton::clicked, this, &TF_main::B_formsClick);
    connect(B_help, &QPushButton::clicked, this, &TF_main::B_helpClick);
    connect(B_about, &QPushButton::clicked, this, &TF_main::B_aboutClick);
    connect(B_close, &QPushButton::clicked, this, &TF_main::B_closeClick);
    connect(DBGrid, &ResultGrid::characterKey, this, &TF_main::DBGridKeyPress);
    connect(DBGrid, &ResultGrid::dataCellReleased, this, &TF_main::DBGridCellClick);
    connect(DBGrid, &ResultGrid::popupRequested, this,
            [this](const QPoint& at) { PopMenu->popup(at); });
    connect(DBNavigator1, &Navigator::firstClicked, this, &TF_main::N1Click);
    connect(DBNavigator1, &Navigator::lastClicked, this, &TF_main::N2Click);
    connect(DBNavigator1, &Navigator::priorClicked, this, [this] {
        errors::guarded([this] {
            if (Query.isOpen()) Query.prior();
            syncGridToQuery();
        });
    });
    connect(DBNavigator1, &Navigator::nextClicked, this, [this] {
        errors::guarded([this] {
            if (Query.isOpen()) Query.next();
            syncGridToQuery();
        });
    });
}

void TF_main::makeBasePanel() {
    P_base = new QFrame(Panel1);
    P_base->setGeometry(9, 152, 91, 129);
    P_base->setFrameShape(QFrame::Panel);
    P_base->setFrameShadow(QFrame::Sunken);
    Label2 = label(P_base, "База:", 8, 4, 73, 17);
    B_ruslat = button(P_base, "Словарь", 8, 24, 75, 25);
    B_proverb = button(P_base, "Пословицы", 8, 56, 75, 25);
    B_edit = button(P_base, "Добавление", 8, 96, 75, 25);
}

void TF_main::setTabOrder() {
    QWidget* order[] = {E_str,  CB_lat, CB_rus,  B_enter, B_save,  B_ruslat, B_proverb,
                        B_edit, B_tch,  B_forms, B_help,  B_about, B_close,  DBGrid};
    for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
    for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Panel2),
                       static_cast<QWidget*>(P_base), static_cast<QWidget*>(SBar)})
        w->setFocusPolicy(Qt::NoFocus);
}

QString TF_main::panelText(int panel) const {
    return panel == 0 ? messagePanel_->text() : proverbPanel_->text();
}

void TF_main::setMessage(const QString& text) {
    messagePanel_->setText(text);
    repaint();
}

// ---- Start-up and shutdown -------------------------------------------------------------------

void TF_main::FormCreate() {
    s_base = "ruslat";
    QFont bold = B_ruslat->font();
    bold.setBold(true);
    B_ruslat->setFont(bold);
    messagePanel_->setText(QStringLiteral("Записей в базе: ") + countText(Query.recordCount()));
    s_keyfield = "lat";
    s_pairfield = "rus";
}

void TF_main::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        ui::centreOnScreen(this);
        E_str->setFocus();
    }
    QWidget::showEvent(event);
}

void TF_main::FormClose() { Query.close(); }

void TF_main::closeEvent(QCloseEvent* event) {
    errors::guarded([this] { FormClose(); });
    event->accept();
    // Closing the main window ends the program, whatever other windows are open.
    QTimer::singleShot(0, qApp, &QApplication::quit);
}

void TF_main::B_closeClick() {
    errors::guarded([this] {
        Query.close();
        close();
    });
}

void TF_main::showWindow(QWidget* window) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
}

void TF_main::B_tchClick() { showWindow(F_tch); }
void TF_main::B_helpClick() { showWindow(F_help); }
void TF_main::B_aboutClick() { showWindow(F_about); }

// ---- The proverb of the moment ---------------------------------------------------------------

void TF_main::TimerTimer() {
    errors::guarded([this] {
        proverbPanel_->setText(
            qtext::toQString(ticker::pickProverb(T_proverb, ticker::utcMillisecondsOfDay())));
    });
}

void TF_main::onFocusWindowChanged(QWindow* window) {
    if (!window) return;  // another application: its return does not count
    QWindow* previous = lastFocusWindow_;
    lastFocusWindow_ = window;
    if (window != windowHandle() || previous == window) return;
    if (previous && SaveDialog && previous == SaveDialog->windowHandle())
        return;  // the save dialog closed
    TimerTimer();
}

// ---- Result list -----------------------------------------------------------------------------

void TF_main::syncGridToQuery() {
    syncing_ = true;
    bool open = Query.isOpen();
    DBNavigator1->setState(open, !open || Query.atBeginning(), !open || Query.atEnd());
    if (open && Query.recordCount() > 0) {
        int row = static_cast<int>(Query.currentRow());
        DBGrid->setCurrentIndex(DataSource1->index(
            row, DBGrid->currentIndex().isValid() ? DBGrid->currentIndex().column() : 0));
        DBGrid->scrollTo(DataSource1->index(row, 0));
    }
    syncing_ = false;
}

void TF_main::onGridRowChanged(int row) {
    if (syncing_ || !Query.isOpen() || row < 0) return;
    Query.moveTo(static_cast<size_t>(row));
    DBNavigator1->setState(true, Query.atBeginning(), Query.atEnd());
    showFormsOfRow(row);
}

void TF_main::runStatement(const std::string& text) {
    Query.setText(text);
    Query.open();
}

void TF_main::copyFirstColumnToKeyField() {
    if (!Query.isOpen()) return;
    int row = Query.recordCount() == 0 ? 0 : static_cast<int>(Query.currentRow());
    E_str->setText(DataSource1->text(row, 0));
}

void TF_main::E_strKeyPress(QChar key) {
    if (key.unicode() == 13) B_enter->click();
}

void TF_main::DBGridKeyPress() {
    errors::guarded([this] { copyFirstColumnToKeyField(); });
}

void TF_main::DBGridCellClick() {
    errors::guarded([this] {
        int row = DBGrid->currentIndex().row();
        if (Query.isOpen() && row >= 0) Query.moveTo(static_cast<size_t>(row));
        copyFirstColumnToKeyField();
    });
}

void TF_main::N1Click() {
    errors::guarded([this] {
        if (Query.isOpen()) Query.first();
        syncGridToQuery();
    });
}

void TF_main::N2Click() {
    errors::guarded([this] {
        if (Query.isOpen()) Query.last();
        syncGridToQuery();
    });
}

void TF_main::N4Click() { B_save->click(); }

// ---- Base selection --------------------------------------------------------------------------

void TF_main::switchBase(const char* base, QPushButton* bold, QPushButton* normal,
                         const QString& caption) {
    errors::guarded([&] {
        setMessage(QStringLiteral("Ждите..."));
        s_base = base;
        Query.close();
        runStatement(search::baseStatement(s_base));
        QFont f = bold->font();
        f.setBold(true);
        bold->setFont(f);
        f.setBold(false);
        normal->setFont(f);
        E_str->setFocus();
        messagePanel_->setText(caption + countText(Query.recordCount()) +
                               QStringLiteral(" записей."));
    });
}

void TF_main::B_ruslatClick() {
    switchBase("ruslat", B_ruslat, B_proverb, QStringLiteral("База \"Словарь\". "));
}

void TF_main::B_proverbClick() {
    switchBase("proverb", B_proverb, B_ruslat, QStringLiteral("База \"Пословицы\". "));
}

// ---- Letter lists ----------------------------------------------------------------------------

void TF_main::runLetterFilter(QComboBox* list, bool russian) {
    errors::guarded([&] {
        setMessage(QStringLiteral("Поиск..."));
        Query.close();
        DataSource1->setColumnField(0, russian ? QStringLiteral("RUS") : QStringLiteral("LAT"));
        DataSource1->setColumnField(1, russian ? QStringLiteral("LAT") : QStringLiteral("RUS"));
        if (list->currentIndex() < 0) return;
        std::string item = qtext::fromQString(list->currentText());
        runStatement(russian ? search::russianLetterStatement(item, s_base)
                             : search::latinLetterStatement(item, s_base));
        messagePanel_->setText(countText(Query.recordCount()) +
                               QStringLiteral(" записей найдено."));
    });
}

void TF_main::CB_latChange() { runLetterFilter(CB_lat, false); }
void TF_main::CB_rusChange() { runLetterFilter(CB_rus, true); }

// ---- Key-phrase search -----------------------------------------------------------------------

void TF_main::B_enterClick() {
    errors::guarded([this] {
        setMessage(QStringLiteral("Поиск..."));
        const qtext::TypedPhrase typed = qtext::markingUnencodable(E_str->text());
        const std::string& phrase = typed.bytes;
        search::Search s = search::buildSearch(phrase, s_base, s_keyfield, s_pairfield);
        s_keyfield = s.keyField;
        s_pairfield = s.pairField;
        if (s.rejected) {
            WholeTextBox box(QMessageBox::Critical, QStringLiteral("Error"),
                             rejectionText(s, typed.characters), QMessageBox::Ok, this);
            box.exec();
            E_str->setFocus();
            messagePanel_->setText(QStringLiteral("Ошибка"));
            return;
        }
        s_sql = s.statement;
        Query.close();
        DataSource1->setColumnField(0, QString::fromStdString(s_keyfield));
        DataSource1->setColumnField(1, QString::fromStdString(s_pairfield));
        runStatement(s_sql);
        DBGrid->setFocus();
        messagePanel_->setText(countText(Query.recordCount()) +
                               QStringLiteral(" записей найдено."));
        afterSearch(phrase);
    });
}

// ---- Editor ----------------------------------------------------------------------------------

void TF_main::B_editClick() {
    errors::guarded([this] {
        F_edit->openTable(s_base == "ruslat");
        showWindow(F_edit);
    });
}
