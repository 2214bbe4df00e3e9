// The same tables in SQLite 3, given its fairest form for the engine's semantics:
//  - text stored as UTF-8, SQLite's own encoding (converted once, when the database is made);
//  - upper() replaced by a deterministic function that capitalises a-z and а-я as the engine's
//    UPPER does (ё stays ё), and PRAGMA case_sensitive_like=ON, so LIKE compares the capitalised
//    value with the capitalised pattern exactly, "%" and "_" as in the engine;
//  - both columns declared COLLATE dict, a collation with the engine's dictionary order (Ё after Е,
//    ties broken by the bytes), so ORDER BY and UNION give the engine's rows in the engine's order;
//  - no index (no index can serve "%, aqua%" alternatives; the variant with a covering index for
//  the
//    listing is timed separately), mmap of the whole file, a 256 MB page cache, sorting in memory.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "synthetic.h"

struct sqlite3;

namespace bench {

class SqliteBase {
  public:
    // Makes the database file: tables ruslat and ruslatx with columns lat and rus; with
    // listingIndex, also covering indexes on (lat, rus) for the listing.
    static void create(const std::filesystem::path& file, const Tables& tables, bool listingIndex);

    explicit SqliteBase(const std::filesystem::path& file);
    ~SqliteBase();
    SqliteBase(const SqliteBase&) = delete;
    SqliteBase& operator=(const SqliteBase&) = delete;

    // Runs a statement (UTF-8) to its last row, reading every value; returns the number of rows.
    // With rows, also collects them as UTF-8 pairs.
    size_t run(const std::string& sql,
               std::vector<std::pair<std::string, std::string>>* rows = nullptr);

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace bench
