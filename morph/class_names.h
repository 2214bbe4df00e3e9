// The Russian name of an entry class, for the heading of a paradigm: "существительное III
// склонения", "отложительный глагол I спряжения".
#pragma once

#include <string>
#include <string_view>

namespace morph {

// Windows-1251 text; empty for a class without a name (an entry whose notation is not read).
std::string russianClassName(std::string_view className);

}  // namespace morph
