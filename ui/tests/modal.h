// Answering modal boxes and dialogs in tests: the answer is scheduled before the action that opens
// the box, and a box that never comes fails the test instead of hanging it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace modal {

// Runs answer on the next modal widget that opens within the deadline, and records what it was.
// A box that opens after the deadline is closed unanswered, so the test fails instead of hanging.
void answerNext(std::function<void(QWidget*)> answer, int deadlineMs = 15000);

// Whether the last scheduled answer found its box, with the box's caption and text.
bool answered();
QString caption();
QString text();

// An answer that presses the default button (OK) of a message box.
void pressOk(QWidget* box);

}  // namespace modal
