// The application's default error report. Every handler of the program's windows runs through
// guarded(): a failure stops the handler where it happened and is shown in a message box captioned
// "Sermovox", with the error icon and one OK button; the event loop then goes on. No exception ever
// crosses Qt's event loop.
#pragma once

#include <QString>
#include <exception>
#include <utility>

class QWidget;

namespace errors {

// The message as the report shows it: "." added when its last character sorts after "." in
// Windows-1251 (a letter or a digit, for instance).
QString withClosingPeriod(const QString& message);

// The message of the exception being handled, as the user should read it.
QString currentMessage();

void showReport(const QString& message);

template <class Handler>
void guarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        showReport(currentMessage());
    }
}

}  // namespace errors
