// The Latin forms of the dictionary's entries: which entries a written word can be a form of, with
// its grammar in Russian, and the full paradigm of an entry. Text in and out is Windows-1251.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morph {

// One entry a word can come from, with every reading of the word for that entry.
struct Analysis {
    std::string lat;      // the entry's LAT value exactly as stored
    std::string grammar;  // the Russian descriptions, joined by "; "
};

class Lexicon {
  public:
    Lexicon();
    ~Lexicon();
    Lexicon(Lexicon&&) noexcept;
    Lexicon& operator=(Lexicon&&) noexcept;

    // Adds the entry whose LAT value is lat. An entry whose notation cannot be read is still found
    // by its literal headword.
    void add(std::string_view lat);
    // Adds the LAT value of every row of a dictionary table; the engine's error when it cannot be
    // read.
    void addTable(const std::filesystem::path& file);

    // Every entry the word can be a form of (any case, u or v, i or j, an enclitic, either spelling
    // of a prefix), in a stable order; empty when there is none.
    std::vector<Analysis> analyse(std::string_view word) const;
    // The full paradigm of the entry as lines aligned for a fixed-width font; empty when the entry
    // is unknown or has no forms.
    std::vector<std::string> paradigm(std::string_view lat) const;
    bool contains(std::string_view lat) const;
    // Builds the analysis index now; otherwise the first question builds it. For a reading thread,
    // so that no question waits for it.
    void prepare() const;
    size_t entryCount() const;
    // The entries whose notation is not read into an inflection class, in the order added.
    std::vector<std::string> unreadEntries() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace morph
