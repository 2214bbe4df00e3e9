// make-tables SOURCE_DIR OUT_DIR: builds the four shipped tables from the text sources.
//   ruslat.dbf  from SOURCE_DIR/tables/ruslat/*.txt
//   proverb.dbf from SOURCE_DIR/tables/proverb/*.txt
//   ruslatx.dbf and proverbx.dbf empty, for the user's own entries.
#include <iostream>

#include "store/dbf_writer.h"
#include "store/engine_error.h"
#include "table_layouts.h"
#include "table_sources.h"

namespace {

void build(const std::filesystem::path& sources, const std::filesystem::path& out,
           const tools::Layout& layout) {
    std::vector<std::vector<std::string>> rows;
    if (layout.sourceFolder) {
        for (auto& e : tools::readTableSources(sources / layout.sourceFolder,
                                               {layout.latWidth, layout.rusWidth}))
            rows.push_back({std::move(e.lat), std::move(e.rus)});
    }
    store::dbf::createTable(out / layout.fileName,
                            {{"LAT", layout.latWidth}, {"RUS", layout.rusWidth}}, rows);
    std::cout << layout.fileName << ": " << rows.size() << " rows\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-tables SOURCE_DIR OUT_DIR\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[2]);
        for (const auto& layout : tools::kShippedTables) build(argv[1], argv[2], layout);
    } catch (const tools::SourceError& e) {
        std::cerr << "make-tables: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "make-tables: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
