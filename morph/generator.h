// Generating the forms of an entry: every stem joined to every ending of its table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grammar.h"

namespace morph {

struct Form {
    std::string text;
    Tag tag;
};

// Every form of the entry whose LAT value is lat, in table order, without repeats.
std::vector<Form> generateForms(std::string_view lat);

}  // namespace morph
