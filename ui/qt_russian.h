// Qt's own texts in Russian: the buttons and labels of the file dialog and the message boxes, the
// line edits' context menu and every other text that Qt itself draws. They come from Qt's Russian
// translation (qtbase_ru.qm in Qt's translations folder; Debian: qt6-translations-l10n), loaded
// whatever the system's locale, since every text the user sees is Russian.
#pragma once

namespace qt_russian {

// Installs the translation into the running application. False when the file is missing; Qt's
// texts then stay English and the program goes on.
bool install();

}  // namespace qt_russian
