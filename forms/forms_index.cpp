// The forms of both dictionary tables (see forms_index.h).
#include "forms_index.h"

#include <algorithm>

#include "table.h"

namespace forms {

Index::Index(std::filesystem::path folder) : folder_(std::move(folder)) {}

// A reading still running is waited for, so that it never outlives the folder it reads.
Index::~Index() {
    if (reading_.valid()) reading_.wait();
}

void Index::startReading() {
    if (!mainReady_ && !reading_.valid())
        reading_ = std::async(std::launch::async, &Index::read, folder_ / "ruslat.dbf");
}

Index::Part Index::read(const std::filesystem::path& file) {
    store::Table table(file.parent_path());
    table.setName(file.filename().string());
    table.open();
    Part part;
    const auto lat = table.fieldIndex("LAT");
    const auto rus = table.fieldIndex("RUS");
    if (!lat) return part;
    for (size_t row = 0; row < table.rowCount(); ++row) {
        std::string entry = table.fieldText(row, *lat);
        part.lexicon.add(entry);
        if (!rus) continue;
        std::string& russian = part.russian[entry];
        if (!russian.empty()) russian += "; ";
        russian += table.fieldText(row, *rus);
    }
    return part;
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

void Index::addReadings(const Part& part, std::string_view word, std::vector<Reading>& readings) {
    for (morph::Analysis& analysis : part.lexicon.analyse(word)) {
        bool known = std::any_of(readings.begin(), readings.end(),
                                 [&](const Reading& r) { return r.lat == analysis.lat; });
        if (known) continue;
        auto rus = part.russian.find(analysis.lat);
        readings.push_back({std::move(analysis.lat),
                            rus == part.russian.end() ? std::string() : rus->second,
                            std::move(analysis.grammar)});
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
    if (main_.lexicon.contains(lat)) return main_.lexicon.paradigm(lat);
    return additional_.lexicon.paradigm(lat);
}

bool Index::contains(std::string_view lat) {
    makeReady();
    return main_.lexicon.contains(lat) || additional_.lexicon.contains(lat);
}

}  // namespace forms
