// The forms window (see forms.h).
#include "forms.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "search/entries_statement.h"
#include "ui/error_report.h"
#include "ui/form.h"
#include "ui/qtext.h"

namespace {

constexpr int kLatRole = Qt::UserRole;  // the entry's LAT value, Windows-1251 bytes

QByteArray bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TF_forms::TF_forms(forms::Source& source, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      source_(source) {
    ui::setUpForm(this, QStringLiteral("F_forms"), QStringLiteral("Формы слова"), {620, 530});
    makeControls();
    ui::centreOnScreen(this);
}

void TF_forms::makeControls() {
    L_words = new QLabel(QStringLiteral("Разбор слов последней латинской фразы:"), this);
    L_words->setGeometry(8, 6, 604, 17);
    LV_words = new QTreeWidget(this);
    LV_words->setObjectName(QStringLiteral("LV_words"));
    LV_words->setGeometry(8, 24, 604, 170);
    LV_words->setRootIsDecorated(false);
    LV_words->setAllColumnsShowFocus(true);
    LV_words->setHeaderLabels(
        {QStringLiteral("Слово"), QStringLiteral("Статья"), QStringLiteral("Разбор")});
    LV_words->setColumnWidth(0, 100);
    LV_words->setColumnWidth(1, 230);
    LV_words->installEventFilter(this);
    connect(LV_words, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !item->data(0, kLatRole).isNull())
            showParadigm(item->data(0, kLatRole).toByteArray().toStdString());
    });
    connect(LV_words, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { choose(item); });

    L_forms = new QLabel(QStringLiteral("Формы:"), this);
    L_forms->setGeometry(8, 200, 604, 17);
    M_forms = new QPlainTextEdit(this);
    M_forms->setObjectName(QStringLiteral("M_forms"));
    M_forms->setGeometry(8, 218, 604, 272);
    M_forms->setReadOnly(true);
    M_forms->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    M_forms->setLineWrapMode(QPlainTextEdit::NoWrap);
    M_forms->setTabChangesFocus(true);

    B_close = new QPushButton(QStringLiteral("Закрыть"), this);
    B_close->setObjectName(QStringLiteral("B_close"));
    B_close->setGeometry(507, 500, 105, 21);
    B_close->setAutoDefault(true);
    connect(B_close, &QPushButton::clicked, this, &TF_forms::B_closeClick);

    setTabOrder(LV_words, M_forms);
    setTabOrder(M_forms, B_close);
}

void TF_forms::B_closeClick() { hide(); }

void TF_forms::followPhrase(const std::string& phrase) {
    phrase_ = phrase;
    readingsStale_ = true;
    if (isVisible()) fillReadings();
}

void TF_forms::showEntry(const std::string& lat) {
    if (isVisible()) showParadigm(lat);
}

void TF_forms::showEvent(QShowEvent* event) {
    // The paradigm's fixed-width font is loaded when the window is first shown, not at start-up.
    if (!paradigmFontSet_) {
        paradigmFontSet_ = true;
        M_forms->setFont(ui::pixelFont(QStringLiteral("Courier New"), 13));
    }
    if (readingsStale_) fillReadings();
    QWidget::showEvent(event);
}

void TF_forms::fillReadings() {
    readingsStale_ = false;
    LV_words->clear();
    errors::guarded([this] {
        std::vector<std::pair<std::string, std::vector<forms::Reading>>> words;
        std::vector<std::string> lats;
        for (const std::string& word : search::formWords(phrase_)) {
            words.emplace_back(word, source_.analyse(word));
            for (const forms::Reading& r : words.back().second) lats.push_back(r.lat);
        }
        std::map<std::string, std::string> russian = source_.russianOf(lats);
        for (const auto& [word, readings] : words) addWordRows(word, readings, russian);
    });
    for (int i = 0; i < LV_words->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = LV_words->topLevelItem(i);
        if (item->data(0, kLatRole).isNull()) continue;
        LV_words->setCurrentItem(item);  // shows its paradigm
        return;
    }
}

void TF_forms::addWordRows(const std::string& word, const std::vector<forms::Reading>& readings,
                           const std::map<std::string, std::string>& russian) {
    if (readings.empty()) {
        auto* row = new QTreeWidgetItem(LV_words,
                                        {qtext::toQString(word), QStringLiteral("нет в словаре")});
        row->setFlags(row->flags() & ~Qt::ItemIsSelectable);
        return;
    }
    for (const forms::Reading& r : readings) {
        auto rus = russian.find(r.lat);
        QString entry = qtext::toQString(r.lat) + QStringLiteral(" — ") +
                        (rus == russian.end() ? QString() : qtext::toQString(rus->second));
        auto* row = new QTreeWidgetItem(
            LV_words, {qtext::toQString(word), entry, qtext::toQString(r.grammar)});
        row->setData(0, kLatRole, bytes(r.lat));
        row->setToolTip(1, entry);
        row->setToolTip(2, row->text(2));
    }
}

void TF_forms::showParadigm(const std::string& lat) {
    errors::guarded([&] {
        L_forms->setText(QStringLiteral("Формы: ") + qtext::toQString(lat));
        std::vector<std::string> lines = source_.paradigm(lat);
        if (lines.empty()) {
            M_forms->setPlainText(QStringLiteral(
                "У этой статьи нет форм: слово не изменяется или его запись не разобрана."));
            return;
        }
        QString text;
        for (const std::string& line : lines) text += qtext::toQString(line) + QLatin1Char('\n');
        text.chop(1);
        M_forms->setPlainText(text);
    });
}

std::string TF_forms::headwordOf(const std::string& lat) {
    std::string headword;
    for (char c : lat.substr(0, lat.find_first_of(", "))) {
        bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (latin) headword += c;  // the search takes letters; brackets and hyphens are dropped
    }
    return headword;
}

void TF_forms::choose(QTreeWidgetItem* item) {
    if (!item || item->data(0, kLatRole).isNull()) return;
    std::string headword = headwordOf(item->data(0, kLatRole).toByteArray().toStdString());
    if (!headword.empty()) emit entryChosen(qtext::toQString(headword));
}

bool TF_forms::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LV_words && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(LV_words->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TF_forms::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}
