// The program's start-up, one sequence for the program entry, the start-up benchmark and the tests
// that need the program's windows as the user meets them: the application readied (title, font
// stand-ins, Qt's Russian texts, icon), the splash shown while the five windows are made in their
// order, the splash destroyed.
#pragma once

#include <filesystem>

namespace startup {

// Readies the application object; call once, right after it is made.
void prepareApplication();

// Shows the splash, makes F_main, F_tch, F_about, F_help and F_edit over the tables of dataFolder,
// and destroys the splash, also when making a window fails: the failure (store::EngineError when a
// table cannot be opened) then reaches the caller with the splash gone.
void makeWindows(const std::filesystem::path& dataFolder);

// Destroys the windows made, the last made first.
void destroyWindows();

}  // namespace startup
