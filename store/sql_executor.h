// Runs a parsed statement over the tables of a data folder. Every run reads the tables afresh, so a
// row posted a moment ago is found.
#pragma once

#include <filesystem>

#include "result_set.h"
#include "sql_statement.h"

namespace store::sql {

ResultSet execute(const Statement& statement, const std::filesystem::path& folder);

}  // namespace store::sql
