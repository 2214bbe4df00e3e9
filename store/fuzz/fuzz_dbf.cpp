// The table reader on any file bytes: the in-memory image and the statement engine's chunked
// reader must agree, row for row or on the same error, and never crash.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "reference.h"
#include "store/dbf_image.h"
#include "store/dbf_writer.h"
#include "store/engine_error.h"

using namespace store;

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path f = [] {
        auto dir = fuzz::scratchFolder();
        dbf::createTable(dir / "fuzzx.dbf", {{"LAT", 10}, {"RUS", 8}},
                         {{"aqua", "\xE2\xEE\xE4\xE0"}, {"Terra", "x"}, {"", ""}});
        return dir;
    }();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string imageError;
    try {
        auto image = dbf::Image::fromBytes(bytes, "fuzz.dbf");
        for (size_t r = 0; r < image.rowCount(); ++r)
            for (size_t f = 0; f < image.header().fields.size(); ++f) (void)image.value(r, f);
    } catch (const EngineError& e) {
        imageError = e.what();
    }

    { std::ofstream(folder() / "fuzz.dbf", std::ios::binary | std::ios::trunc) << bytes; }

    // The statement engine's chunked reader against the reference over the image.
    const char* text =
        "SELECT rus,lat FROM fuzz.dbf WHERE UPPER(lat) LIKE UPPER(\"%a%\") OR UPPER(rus) LIKE "
        "(\"_%\") UNION "
        "SELECT rus,lat FROM fuzzx.dbf ORDER BY rus";
    fuzz::Outcome engine = fuzz::runQuery(folder(), text);
    fuzz::requireSame(engine, fuzz::runReference(folder(), text), bytes);
    if (engine.failed != !imageError.empty() || (engine.failed && engine.message != imageError))
        std::abort();
    return 0;
}
