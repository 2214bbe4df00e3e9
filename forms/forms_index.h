// The Latin forms of both dictionary tables of a data folder. The shipped table ruslat.dbf is read
// once, on another thread started beside start-up, so that the program does not wait for it; the
// first question waits for that reading to end. The user's table ruslatx.dbf is read again whenever
// its file has changed since the last question, so an entry posted in the editor is analysed and
// inflected at once.
#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <unordered_map>

#include "forms_source.h"
#include "lexicon.h"

namespace forms {

class Index : public Source {
  public:
    explicit Index(std::filesystem::path folder);
    ~Index() override;

    // Starts reading ruslat.dbf on another thread. Without it the first question reads it.
    void startReading();

    // Readings from ruslat.dbf first, then from ruslatx.dbf; an entry stands once. The engine's
    // error when a table cannot be read.
    std::vector<Reading> analyse(std::string_view word) override;
    std::vector<std::string> paradigm(std::string_view lat) override;
    // Whether lat is an entry of either table.
    bool contains(std::string_view lat);

  private:
    // The lexicon of one table and the RUS text of each of its entries.
    struct Part {
        morph::Lexicon lexicon;
        std::unordered_map<std::string, std::string> russian;
    };
    // What tells that a file has changed: its time of last writing and its size.
    struct Stamp {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };

    static Part read(const std::filesystem::path& file);
    static Stamp stampOf(const std::filesystem::path& file);
    void makeReady();
    static void addReadings(const Part& part, std::string_view word,
                            std::vector<Reading>& readings);

    std::filesystem::path folder_;
    std::future<Part> reading_;
    bool mainReady_ = false;
    Part main_;
    Part additional_;
    std::optional<Stamp> additionalStamp_;
};

}  // namespace forms
