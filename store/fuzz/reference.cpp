// The fuzz targets' reference implementations.
#include "reference.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "store/collation.h"
#include "store/dbf_image.h"
#include "store/engine_error.h"
#include "store/query.h"
#include "store/sql_parser.h"

namespace store::fuzz {

bool referenceLike(std::string_view pattern, bool upperPattern, std::string_view value) {
    std::string v = upper(value), p = upperPattern ? upper(pattern) : std::string(pattern);
    std::vector<char> previous(v.size() + 1, 0), current(v.size() + 1, 0);
    previous[0] = 1;
    for (size_t i = 1; i <= p.size(); ++i) {
        for (size_t j = 0; j <= v.size(); ++j) {
            if (p[i - 1] == '%')
                current[j] = previous[j] || (j > 0 && current[j - 1]);
            else
                current[j] = j > 0 && (p[i - 1] == '_' || p[i - 1] == v[j - 1]) && previous[j - 1];
        }
        std::swap(previous, current);
    }
    return previous[v.size()];
}

Pairs referenceExecute(const sql::Statement& st, const std::filesystem::path& folder) {
    std::vector<dbf::Image> images;
    for (const auto& select : st.selects) images.push_back(dbf::Image::load(folder / select.table));
    Pairs rows;
    for (size_t i = 0; i < 2; ++i) {
        const dbf::Image& image = images[i];
        auto field = [&](sql::Column c) {
            return c == sql::Column::Lat ? image.latField() : image.rusField();
        };
        for (size_t r = 0; r < image.rowCount(); ++r) {
            if (image.isDeleted(r)) continue;
            bool keep = st.selects[i].conditions.empty();
            for (const auto& c : st.selects[i].conditions)
                keep = keep ||
                       referenceLike(c.pattern, c.upperPattern, image.value(r, field(c.column)));
            if (keep)
                rows.emplace_back(image.value(r, field(st.first)),
                                  image.value(r, field(st.second)));
        }
    }
    bool byFirst = st.orderBy == st.first;
    std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        int c = compareDictionary(byFirst ? a.first : a.second, byFirst ? b.first : b.second);
        if (c != 0) return c < 0;
        return compareDictionary(byFirst ? a.second : a.first, byFirst ? b.second : b.first) < 0;
    });
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

Outcome runQuery(const std::filesystem::path& folder, std::string_view text) {
    Outcome out;
    try {
        Query q(folder);
        q.setText(text);
        q.open();
        const ResultSet& r = q.result();
        for (size_t i = 0; i < r.size(); ++i) out.rows.emplace_back(r.text(i, 0), r.text(i, 1));
        if (q.recordCount() != r.size()) std::abort();
    } catch (const EngineError& e) {
        out.failed = true;
        out.message = e.what();
    }
    return out;
}

Outcome runReference(const std::filesystem::path& folder, std::string_view text) {
    Outcome out;
    try {
        Query q(folder);  // only for the text as the engine receives it, lines ended by CR LF
        q.setText(text);
        out.rows = referenceExecute(sql::parse(q.text()), folder);
    } catch (const EngineError& e) {
        out.failed = true;
        out.message = e.what();
    }
    return out;
}

std::filesystem::path scratchFolder() {
    std::string base = access("/dev/shm", W_OK) == 0
                           ? "/dev/shm"
                           : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/sermovox-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    static std::vector<std::filesystem::path> made;
    made.push_back(pattern);
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit([] {
            for (const auto& p : made) {
                std::error_code ignored;
                std::filesystem::remove_all(p, ignored);
            }
        });
    }
    return pattern;
}

void requireSame(const Outcome& engine, const Outcome& reference, std::string_view input) {
    if (engine == reference) return;
    std::fprintf(stderr, "engine and reference differ on %zu bytes of input\n", input.size());
    std::fprintf(stderr, "engine: %s %zu rows; reference: %s %zu rows\n",
                 engine.failed ? engine.message.c_str() : "ok", engine.rows.size(),
                 reference.failed ? reference.message.c_str() : "ok", reference.rows.size());
    for (size_t i = 0; i < std::min(engine.rows.size(), reference.rows.size()); ++i)
        if (engine.rows[i] != reference.rows[i]) {
            std::fprintf(stderr, "first difference at row %zu\n", i);
            break;
        }
    std::abort();
}

}  // namespace store::fuzz
