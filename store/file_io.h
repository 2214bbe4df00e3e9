// Small POSIX file helpers with engine errors in the user's language.
#pragma once

#include <filesystem>
#include <string>

namespace store {

// The whole file's bytes. Throws EngineError naming the table when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path, const std::string& tableName);

// The Russian words for a failed system call on a table file.
std::string describeErrno(int error);

}  // namespace store
