// Scheduled answers to modal widgets.
#include "modal.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace modal {
namespace {

bool g_answered = false;
QPointer<QWidget> g_lastBox;  // a box already answered, which may linger a moment while it closes
QString g_caption;
QString g_text;
int g_generation = 0;  // the newest scheduled answer; an older one stops watching

}  // namespace

void answerNext(std::function<void(QWidget*)> answer, int deadlineMs) {
    if (g_lastBox && !g_lastBox->isVisible()) g_lastBox = nullptr;
    g_answered = false;
    g_caption.clear();
    g_text.clear();
    const int generation = ++g_generation;
    auto* clock = new QElapsedTimer;
    clock->start();
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [=] {
        if (g_lastBox && !g_lastBox->isVisible()) g_lastBox = nullptr;
        QWidget* box = QApplication::activeModalWidget();
        if (box && (box == g_lastBox || !box->isVisible())) box = nullptr;
        bool expired = clock->elapsed() > deadlineMs;
        if (expired && generation != g_generation) {
            poll->stop();  // a newer answer watches now
        } else if (box && expired) {
            // A box that comes too late is closed, so the test fails instead of hanging.
            poll->stop();
            box->close();
        } else if (box) {
            g_lastBox = box;
            poll->stop();
            g_answered = true;
            g_caption = box->windowTitle();
            if (auto* message = qobject_cast<QMessageBox*>(box)) g_text = message->text();
            answer(box);
        } else {
            return;
        }
        poll->deleteLater();
        delete clock;
    });
    poll->start();
}

bool answered() { return g_answered; }
QString caption() { return g_caption; }
QString text() { return g_text; }

void pressOk(QWidget* box) {
    if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->accept();
}

}  // namespace modal
