// Test helpers: a temporary folder that removes itself, and small tables written from UTF-8 text.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "store/dbf_format.h"

namespace store::testing {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

using Rows = std::vector<std::pair<std::string, std::string>>;  // (LAT, RUS) in UTF-8

// Writes name (e.g. "ruslat.dbf") with fields LAT and RUS of the given widths.
void writeTable(const std::filesystem::path& folder, const std::string& name, const Rows& rows,
                unsigned latWidth = 45, unsigned rusWidth = 35);

// UTF-8 to Windows-1251 and back, for readable expectations.
std::string cp(const std::string& utf8);
std::string utf(const std::string& bytes);

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace store::testing
