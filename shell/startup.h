// The program's start-up, one sequence for the program entry, the start-up benchmark and the tests
// that need the program's windows as the user meets them: the groundwork begun before the
// application object, the application readied (title, font stand-ins, Qt's Russian texts, icon),
// the splash shown while the windows are made in their order, the splash destroyed; the index of
// Latin forms read once the main window has painted.
#pragma once

#include <filesystem>
#include <future>
#include <thread>

#include "main.h"
#include "store/result_set.h"
#include "store/table.h"

namespace startup {

// Work that needs no window, done on a thread of its own begun before the application object is
// made, so that it runs while Qt loads its libraries and connects to the display: the font
// configuration is read, the main window's stored statement (the whole dictionary) is run over the
// tables of the data folder, and the proverb table is read. The windows are made on the main thread
// as ever; the main window takes the results, or their errors, from here.
class Groundwork {
  public:
    explicit Groundwork(const std::filesystem::path& dataFolder);
    ~Groundwork();
    Groundwork(const Groundwork&) = delete;
    Groundwork& operator=(const Groundwork&) = delete;

    // What the main window opens, for it to take once as it is made.
    TF_main::ReadAhead readAhead();

  private:
    std::promise<store::ResultSet> startListing_;
    std::promise<store::Table::Contents> proverbs_;
    std::future<store::ResultSet> startListingResult_;
    std::future<store::Table::Contents> proverbsResult_;
    std::thread thread_;
};

// Readies the application object; call once, right after it is made.
void prepareApplication();

// Shows the splash, makes F_main, F_tch, F_about, F_help, F_edit and (unless left out, for the
// benchmark's figures and the tests without it) F_forms with the index of forms over the tables of
// dataFolder, and destroys the splash, also when making a window fails: the failure
// (store::EngineError when a table cannot be opened) then reaches the caller with the splash gone.
// With groundwork, the main window takes its first listing and the proverbs from there.
enum class Forms { Made, LeftOut };
void makeWindows(const std::filesystem::path& dataFolder, Groundwork* groundwork = nullptr,
                 Forms forms = Forms::Made);

// Call once F_main is shown: the index of forms starts reading the dictionary after the main
// window's list has painted for the first time, so that start-up never shares the machine with the
// reading.
void startReadingForms();

// Destroys the windows made, the last made first.
void destroyWindows();

}  // namespace startup
