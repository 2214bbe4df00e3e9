// Scan, filter, sort and de-duplicate. Rows of both tables are filtered by their conditions (any
// one matching), then sorted in dictionary order of the ORDER BY column with the other column as a
// tie-break, so equal pairs lie side by side and UNION keeps one of each.
#include "sql_executor.h"

#include <algorithm>

#include "collation.h"
#include "like.h"

namespace store::sql {
namespace {

size_t fieldOf(const dbf::Image& image, Column c) { return c == Column::Lat ? image.latField() : image.rusField(); }

void collect(const dbf::Image& image, const Select& select, Column first, Column second,
             std::vector<ResultRow>& out) {
    std::vector<std::pair<size_t, LikePattern>> tests;
    for (const auto& c : select.conditions)
        tests.emplace_back(fieldOf(image, c.column), LikePattern(c.pattern, c.upperPattern));
    size_t firstField = fieldOf(image, first);
    size_t secondField = fieldOf(image, second);
    for (size_t row = 0; row < image.rowCount(); ++row) {
        if (image.isDeleted(row)) continue;
        bool keep = tests.empty();
        for (size_t t = 0; t < tests.size() && !keep; ++t)
            keep = tests[t].second.matchesUpper(image.value(row, tests[t].first));
        if (keep) out.push_back({image.value(row, firstField), image.value(row, secondField)});
    }
}

}  // namespace

ResultSet execute(const Statement& st, const std::filesystem::path& folder) {
    std::vector<std::shared_ptr<const dbf::Image>> images;
    for (const auto& select : st.selects)
        images.push_back(std::make_shared<const dbf::Image>(dbf::Image::load(folder / select.table)));

    std::vector<ResultRow> rows;
    for (size_t i = 0; i < 2; ++i) collect(*images[i], st.selects[i], st.first, st.second, rows);

    bool orderByFirst = st.orderBy == st.first;
    auto key = [orderByFirst](const ResultRow& r) { return orderByFirst ? r.first : r.second; };
    auto other = [orderByFirst](const ResultRow& r) { return orderByFirst ? r.second : r.first; };
    std::sort(rows.begin(), rows.end(), [&](const ResultRow& a, const ResultRow& b) {
        int c = compareDictionary(key(a), key(b));
        if (c != 0) return c < 0;
        return compareDictionary(other(a), other(b)) < 0;
    });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const ResultRow& a, const ResultRow& b) {
                               return a.first == b.first && a.second == b.second;
                           }),
               rows.end());
    return ResultSet(st.first, st.second, std::move(images), std::move(rows));
}

}  // namespace store::sql
