// The rows a statement returns: pairs of values in the selected columns' order, sorted and
// distinct. The values are views into storage the result keeps alive: the bytes a statement copied
// out of the tables.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "large_alloc.h"
#include "sql_statement.h"

namespace store {

struct ResultRow {
    std::string_view first;
    std::string_view second;
};

class ResultSet {
  public:
    using Rows = std::vector<ResultRow, detail::LargeAllocator<ResultRow>>;

    ResultSet(sql::Column first, sql::Column second, std::shared_ptr<const void> storage,
              Rows rows);

    size_t size() const { return rows_.size(); }
    const ResultRow& row(size_t i) const { return rows_[i]; }
    // 0 for the first selected column, 1 for the second; the name in any letter case.
    std::optional<size_t> columnIndex(std::string_view name) const;
    const char* columnName(size_t index) const;
    std::string_view text(size_t row, size_t column) const {
        return column == 0 ? rows_[row].first : rows_[row].second;
    }

  private:
    sql::Column first_;
    sql::Column second_;
    std::shared_ptr<const void> storage_;
    Rows rows_;
};

}  // namespace store
