// The paradigm of an entry as lines of text for a fixed-width font: Latin forms, Russian labels.
#pragma once

#include <string>
#include <vector>

#include "generator.h"

namespace morph {

std::vector<std::string> layOutParadigm(const std::string& lat, const std::vector<Form>& forms);

}  // namespace morph
