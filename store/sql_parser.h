// Parses a statement text into a Statement, refusing anything outside the one form with an error
// that names the offending word and its position.
#pragma once

#include <string_view>

#include "sql_statement.h"

namespace store::sql {

Statement parse(std::string_view text);

}  // namespace store::sql
