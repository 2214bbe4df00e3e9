// A source of Latin forms filled by hand, so that the windows can be tested on readings and
// paradigms that are known exactly. It counts the questions it is asked.
#pragma once

#include <map>

#include "forms/forms_source.h"

namespace forms::testing {

class FakeSource : public Source {
  public:
    std::map<std::string, std::vector<Reading>, std::less<>> readings;       // by word
    std::map<std::string, std::vector<std::string>, std::less<>> paradigms;  // by LAT
    std::map<std::string, std::string> russian;                              // by LAT
    int paradigmQuestions = 0;

    std::vector<Reading> analyse(std::string_view word) override {
        auto found = readings.find(word);
        return found == readings.end() ? std::vector<Reading>{} : found->second;
    }
    std::map<std::string, std::string> russianOf(const std::vector<std::string>& lats) override {
        std::map<std::string, std::string> found;
        for (const std::string& lat : lats)
            if (russian.contains(lat)) found[lat] = russian.at(lat);
        return found;
    }
    std::vector<std::string> paradigm(std::string_view lat) override {
        ++paradigmQuestions;
        auto found = paradigms.find(lat);
        return found == paradigms.end() ? std::vector<std::string>{} : found->second;
    }
};

}  // namespace forms::testing
