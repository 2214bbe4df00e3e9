// The default error report.
#include "error_report.h"

#include <QApplication>
#include <QMessageBox>

#include "qtext.h"
#include "store/engine_error.h"
#include "whole_text_box.h"

namespace errors {

QString withClosingPeriod(const QString& message) {
    if (message.isEmpty()) return message;
    char32_t last = message.toStdU32String().back();
    auto code = qtext::codeOf(last);
    // A character without a code sorts after "." as well: it is no punctuation of the code page.
    if (!code || *code > '.') return message + ".";
    return message;
}

QString currentMessage() {
    try {
        throw;
    } catch (const store::EngineError& e) {
        return qtext::toQString(e.what());
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Неизвестная ошибка");
    }
}

void showReport(const QString& message) {
    WholeTextBox box(QMessageBox::Critical, QStringLiteral("Sermovox"), withClosingPeriod(message),
                     QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace errors
