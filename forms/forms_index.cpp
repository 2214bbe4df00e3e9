// The forms of both dictionary tables (see forms_index.h).
#include "forms_index.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "search/entries_statement.h"
#include "store/query.h"

namespace forms {

Index::Index(std::filesystem::path folder) : folder_(std::move(folder)) {}

// A reading still running is waited for, so that it never outlives the folder it reads.
Index::~Index() {
    if (reading_.valid()) reading_.wait();
}

void Index::startReading() {
    if (mainReady_ || reading_.valid()) return;
    reading_ = std::async(std::launch::async, [file = folder_ / "ruslat.dbf"] {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);  // this thread only
        return read(file);
    });
}

morph::Lexicon Index::read(const std::filesystem::path& file) {
    morph::Lexicon lexicon;
    lexicon.addTable(file);
    lexicon.prepare();
    return lexicon;
}

Index::Stamp Index::stampOf(const std::filesystem::path& file) {
    std::error_code error;
    Stamp stamp;
    stamp.written = std::filesystem::last_write_time(file, error);
    stamp.size = std::filesystem::file_size(file, error);
    if (error) stamp = Stamp{};
    return stamp;
}

void Index::makeReady() {
    if (!mainReady_) {
        startReading();
        mainReady_ = true;  // a failed reading is reported once and leaves the table's part empty
        main_ = reading_.get();
    }
    const auto file = folder_ / "ruslatx.dbf";
    Stamp stamp = stampOf(file);
    if (additionalStamp_ == stamp) return;
    additional_ = read(file);
    additionalStamp_ = stamp;
}

void Index::addReadings(const morph::Lexicon& lexicon, std::string_view word,
                        std::vector<Reading>& readings) {
    for (morph::Analysis& analysis : lexicon.analyse(word)) {
        bool known = std::any_of(readings.begin(), readings.end(),
                                 [&](const Reading& r) { return r.lat == analysis.lat; });
        if (!known) readings.push_back({std::move(analysis.lat), std::move(analysis.grammar)});
    }
}

std::vector<Reading> Index::analyse(std::string_view word) {
    makeReady();
    std::vector<Reading> readings;
    addReadings(main_, word, readings);
    addReadings(additional_, word, readings);
    return readings;
}

std::vector<std::string> Index::paradigm(std::string_view lat) {
    makeReady();
    if (main_.contains(lat)) return main_.paradigm(lat);
    return additional_.paradigm(lat);
}

std::map<std::string, std::string> Index::russianOf(const std::vector<std::string>& lats) {
    std::map<std::string, std::string> russian;
    if (lats.empty()) return russian;
    store::Query query(folder_);
    query.setText(search::entriesStatement(lats));
    query.open();
    for (size_t row = 0; row < query.recordCount(); ++row, query.next()) {
        std::string lat = query.fieldText("LAT");
        if (std::find(lats.begin(), lats.end(), lat) == lats.end())
            continue;  // differs in letter case
        std::string& text = russian[lat];
        if (!text.empty()) text += "; ";
        text += query.fieldText("RUS");
    }
    return russian;
}

bool Index::contains(std::string_view lat) {
    makeReady();
    return main_.contains(lat) || additional_.contains(lat);
}

}  // namespace forms
