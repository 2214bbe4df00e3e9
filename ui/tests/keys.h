// Typing in window tests as a person does: one key event a character, Cyrillic included, so that
// validators and key handlers see what they see at the keyboard.
#pragma once

#include <QString>

class QWidget;

namespace keys {

void type(QWidget* widget, const QString& text);
// Each character into whatever has the focus when it is typed.
void typeIntoFocus(const QString& text);

}  // namespace keys
