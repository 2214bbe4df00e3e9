// The paradigm of an entry as lines of text for a fixed-width font: Latin forms, Russian labels.
#pragma once

#include <string>
#include <vector>

#include "generator.h"

namespace morph {

// The lines: the LAT value, the entry's class in Russian, a blank line, then the tables.
std::vector<std::string> layOutParadigm(const std::string& lat, const std::string& className,
                                        const std::vector<Form>& forms);

}  // namespace morph
