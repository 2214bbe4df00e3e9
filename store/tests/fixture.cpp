// Test helpers.
#include "fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "store/cp1251.h"
#include "store/dbf_writer.h"

namespace store::testing {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sermovox-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string cp(const std::string& utf8) { return cp1251::fromUtf8(utf8); }
std::string utf(const std::string& bytes) { return cp1251::toUtf8(bytes); }

void writeTable(const std::filesystem::path& folder, const std::string& name, const Rows& rows,
                unsigned latWidth, unsigned rusWidth) {
    std::vector<std::vector<std::string>> encoded;
    for (const auto& [lat, rus] : rows) encoded.push_back({cp(lat), cp(rus)});
    dbf::createTable(folder / name, {{"LAT", latWidth}, {"RUS", rusWidth}}, encoded);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace store::testing
