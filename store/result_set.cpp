// Column lookup of a result.
#include "result_set.h"

#include <cctype>

namespace store {

ResultSet::ResultSet(sql::Column first, sql::Column second, std::shared_ptr<const void> storage,
                     Rows rows)
    : first_(first), second_(second), storage_(std::move(storage)), rows_(std::move(rows)) {}

std::optional<size_t> ResultSet::columnIndex(std::string_view name) const {
    for (size_t i = 0; i < 2; ++i) {
        std::string_view own = columnName(i);
        if (own.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < own.size(); ++k)
            same = same && std::tolower(static_cast<unsigned char>(name[k])) == own[k];
        if (same) return i;
    }
    return std::nullopt;
}

const char* ResultSet::columnName(size_t index) const {
    return sql::columnName(index == 0 ? first_ : second_);
}

}  // namespace store
