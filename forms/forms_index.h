// The Latin forms of both dictionary tables of a data folder. The shipped table ruslat.dbf is read
// once, on another thread of low priority started when the main window's list has painted, so that
// neither start-up nor the window waits for it; the first question waits for that reading to end.
// The user's table ruslatx.dbf is read again whenever its file has changed since the last question,
// so an entry posted in the editor is analysed and inflected at once.
#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "forms_source.h"
#include "morph/lexicon.h"

namespace forms {

class Index : public Source {
  public:
    explicit Index(std::filesystem::path folder);
    ~Index() override;

    // Starts reading ruslat.dbf on another thread, of the lowest priority, so that it takes only
    // time the program and the machine leave. Without it the first question reads the table.
    void startReading();

    // Readings from ruslat.dbf first, then from ruslatx.dbf; an entry stands once. The engine's
    // error when a table cannot be read.
    std::vector<Reading> analyse(std::string_view word) override;
    std::vector<std::string> paradigm(std::string_view lat) override;
    // Read from both tables by one statement when asked, so that the index keeps no Russian text.
    std::map<std::string, std::string> russianOf(const std::vector<std::string>& lats) override;
    // Whether the reading of ruslat.dbf has started (or ended).
    bool readingStarted() const { return mainReady_ || reading_.valid(); }
    // Whether lat is an entry of either table.
    bool contains(std::string_view lat);

  private:
    // What tells that a file has changed: its time of last writing and its size.
    struct Stamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    static morph::Lexicon read(const std::filesystem::path& file);
    static Stamp stampOf(const std::filesystem::path& file);
    void makeReady();
    static void addReadings(const morph::Lexicon& lexicon, std::string_view word,
                            std::vector<Reading>& readings);

    std::filesystem::path folder_;
    std::future<morph::Lexicon> reading_;
    bool mainReady_ = false;
    morph::Lexicon main_;
    morph::Lexicon additional_;
    std::optional<Stamp> additionalStamp_;
};

}  // namespace forms
