// SQLite with the engine's UPPER and dictionary order registered.
#include "sqlite_side.h"

#include <sqlite3.h>

#include <stdexcept>

#include "store/collation.h"
#include "store/cp1251.h"

namespace bench {
namespace {

void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string("sqlite: ") + what + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3* db, const char* sql) {
    check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql);
}

// UPPER of the engine over UTF-8: a-z and а-я (U+0430..U+044F) to capitals, everything else as is.
void upperFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const unsigned char* s = sqlite3_value_text(argv[0]);
    int n = sqlite3_value_bytes(argv[0]);
    char stack[512];
    char* out = n <= static_cast<int>(sizeof stack) ? stack : static_cast<char*>(sqlite3_malloc(n));
    for (int i = 0; i < n; ++i) {
        unsigned char b = s[i];
        if (b >= 'a' && b <= 'z') {
            out[i] = static_cast<char>(b - 32);
        } else if (b == 0xD0 && i + 1 < n && s[i + 1] >= 0xB0 && s[i + 1] <= 0xBF) {  // а..п
            out[i] = static_cast<char>(0xD0);
            out[i + 1] = static_cast<char>(s[i + 1] - 0x20);
            ++i;
        } else if (b == 0xD1 && i + 1 < n && s[i + 1] >= 0x80 && s[i + 1] <= 0x8F) {  // р..я
            out[i] = static_cast<char>(0xD0);
            out[i + 1] = static_cast<char>(s[i + 1] + 0x20);
            ++i;
        } else {
            out[i] = static_cast<char>(b);
        }
    }
    if (out == stack)
        sqlite3_result_text(context, out, n, SQLITE_TRANSIENT);
    else
        sqlite3_result_text(context, out, n, sqlite3_free);
}

// One character of UTF-8 text as its Windows-1251 byte (SQLite holds only text the engine wrote).
inline unsigned char nextByte(const unsigned char* s, int n, int& i) {
    unsigned char b = s[i++];
    if (b < 0x80) return b;
    char32_t c;
    if ((b >> 5) == 0x6 && i < n) {
        c = (char32_t{b} & 0x1F) << 6 | (s[i++] & 0x3F);
    } else {
        int extra = (b >> 4) == 0xE ? 2 : 3;
        c = b & (0x3F >> extra);
        for (int k = 0; k < extra && i < n; ++k) c = c << 6 | (s[i++] & 0x3F);
    }
    if (c >= 0x0410 && c <= 0x044F) return static_cast<unsigned char>(0xC0 + (c - 0x0410));
    return store::cp1251::fromUnicode(c).value_or(0x98);
}

// store::compareDictionary over UTF-8, decoding as it goes: weights first, then length, then bytes.
int dictionaryCollation(void*, int na, const void* va, int nb, const void* vb) {
    const auto& key = store::caseTables().sortKey;
    auto a = static_cast<const unsigned char*>(va);
    auto b = static_cast<const unsigned char*>(vb);
    int i = 0, j = 0, raw = 0;
    while (i < na && j < nb) {
        unsigned char ca = nextByte(a, na, i);
        unsigned char cb = nextByte(b, nb, j);
        if (key[ca] != key[cb]) return key[ca] < key[cb] ? -1 : 1;
        if (raw == 0 && ca != cb) raw = ca < cb ? -1 : 1;
    }
    if (i < na) return 1;
    if (j < nb) return -1;
    return raw;
}

}  // namespace

SqliteBase::SqliteBase(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error("sqlite: cannot open " + file.string());
    check(db_,
          sqlite3_create_function(db_, "upper", 1,
                                  SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                  upperFunction, nullptr, nullptr),
          "upper");
    check(db_, sqlite3_create_collation(db_, "dict", SQLITE_UTF8, nullptr, dictionaryCollation),
          "collation");
    exec(db_, "PRAGMA case_sensitive_like=ON");
    exec(db_, "PRAGMA mmap_size=4294967296");
    exec(db_, "PRAGMA cache_size=-262144");
    exec(db_, "PRAGMA temp_store=MEMORY");
}

SqliteBase::~SqliteBase() { sqlite3_close(db_); }

void SqliteBase::create(const std::filesystem::path& file, const Tables& tables,
                        bool listingIndex) {
    std::filesystem::remove(file);
    SqliteBase base(file);
    sqlite3* db = base.db_;
    exec(db, "PRAGMA journal_mode=OFF");
    exec(db, "PRAGMA synchronous=OFF");
    exec(db, "BEGIN");
    for (const char* table : {"ruslat", "ruslatx"}) {
        std::string name = table;
        exec(db,
             ("CREATE TABLE " + name + "(lat TEXT COLLATE dict, rus TEXT COLLATE dict)").c_str());
        sqlite3_stmt* insert = nullptr;
        check(db,
              sqlite3_prepare_v2(db, ("INSERT INTO " + name + " VALUES(?,?)").c_str(), -1, &insert,
                                 nullptr),
              "prepare insert");
        for (const Entry& e : name == "ruslat" ? tables.main : tables.extra) {
            std::string lat = store::cp1251::toUtf8(e.lat), rus = store::cp1251::toUtf8(e.rus);
            sqlite3_bind_text(insert, 1, lat.data(), static_cast<int>(lat.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, rus.data(), static_cast<int>(rus.size()),
                              SQLITE_TRANSIENT);
            check(db, sqlite3_step(insert), "insert");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (listingIndex)
            exec(db, ("CREATE INDEX " + name + "_listing ON " + name + "(lat, rus)").c_str());
    }
    exec(db, "COMMIT");
    exec(db, "ANALYZE");
}

size_t SqliteBase::run(const std::string& sql,
                       std::vector<std::pair<std::string, std::string>>* rows) {
    sqlite3_stmt* st = nullptr;
    check(db_, sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), sql.c_str());
    size_t count = 0;
    size_t bytes = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* a = sqlite3_column_text(st, 0);
        const unsigned char* b = sqlite3_column_text(st, 1);
        bytes += static_cast<size_t>(sqlite3_column_bytes(st, 0) + sqlite3_column_bytes(st, 1));
        if (rows)
            rows->emplace_back(
                std::string(reinterpret_cast<const char*>(a), sqlite3_column_bytes(st, 0)),
                std::string(reinterpret_cast<const char*>(b), sqlite3_column_bytes(st, 1)));
        ++count;
    }
    sqlite3_finalize(st);
    check(db_, rc, sql.c_str());
    if (bytes == SIZE_MAX) throw std::logic_error("unreachable");  // keeps the reads
    return count;
}

}  // namespace bench
