// The editor window.
#include "edit.h"

#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "error_report.h"

TF_edit::TF_edit(const std::filesystem::path& dataFolder, QWidget* parent) : QWidget(parent), T_edit(dataFolder) {
    setWindowTitle(QStringLiteral("Редактирование дополнительной базы"));
    resize(542, 428);
    DB_edit = new QTableView(this);
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(35);
    B_base = new QPushButton(QStringLiteral("Словарь"), Panel1);
    B_base->setGeometry(8, 8, 97, 25);
    QFont bold = B_base->font();
    bold.setBold(true);
    B_base->setFont(bold);
    B_close = new QPushButton(QStringLiteral("Закрыть"), Panel1);
    B_close->setGeometry(464, 8, 75, 25);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DB_edit, 1);
    layout->addWidget(Panel1);
    connect(B_close, &QPushButton::clicked, this, &TF_edit::B_closeClick);
    connect(B_base, &QPushButton::clicked, this, &TF_edit::B_baseClick);

    T_edit.setName("ruslatx");
    T_edit.open();
}

void TF_edit::tableChanged() {}

void TF_edit::B_closeClick() { hide(); }

void TF_edit::B_baseClick() {
    errors::guarded([this] {
        bool dictionary = B_base->text() == QStringLiteral("Словарь");
        B_base->setText(dictionary ? QStringLiteral("Пословицы") : QStringLiteral("Словарь"));
        T_edit.close();
        tableChanged();
        T_edit.setName(dictionary ? "proverbx" : "ruslatx");
        T_edit.open();
        tableChanged();
    });
}
