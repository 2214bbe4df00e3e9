// Plain, slow versions of what the engine does fast, for the fuzz targets to compare against: LIKE
// as a table of prefix matches, and a statement run over whole table images with a plain sort.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/sql_statement.h"

namespace store::fuzz {

using Pairs = std::vector<std::pair<std::string, std::string>>;

bool referenceLike(std::string_view pattern, bool upperPattern, std::string_view value);

// Throws the EngineError the engine would throw.
Pairs referenceExecute(const sql::Statement& statement, const std::filesystem::path& folder);

// The rows of a statement run by the engine (Query), or the message of its EngineError.
struct Outcome {
    bool failed = false;
    std::string message;
    Pairs rows;
    bool operator==(const Outcome&) const = default;
};
Outcome runQuery(const std::filesystem::path& folder, std::string_view text);
Outcome runReference(const std::filesystem::path& folder, std::string_view text);

// A fresh folder for a fuzz target's files, in memory when /dev/shm is there; removed at exit.
std::filesystem::path scratchFolder();

// Stops the run (abort, so libFuzzer keeps the input) when the two outcomes differ.
void requireSame(const Outcome& engine, const Outcome& reference, std::string_view input);

}  // namespace store::fuzz
