// Scan, filter, sort and de-duplicate. Each table is read in chunks of whole rows; the values of
// the rows that meet a condition (any one) are copied out, so a statement holds only its result.
// The rows are then sorted in dictionary order of the ORDER BY column with the other column as a
// tie-break, so equal pairs lie side by side and UNION keeps one of each. The sort works on small
// keys made of the values' first characters (see SortItem) and reads the values themselves only
// where those keys cannot decide.
#include "sql_executor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <new>

#include <sys/mman.h>

#include "collation.h"
#include "dbf_reader.h"
#include "like.h"

namespace store::sql {
namespace {

constexpr size_t kHugePage = 2 << 20;

// Asks for 2 MB pages over the whole 2 MB pages of a large buffer not yet touched: filling a
// million-row result then takes a few dozen page faults instead of tens of thousands.
void adviseHugePages(const void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < 2 * kHugePage) return;
    auto begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data, (void)bytes;
#endif
}

template <class T>
void reserveLarge(std::vector<T>& v, size_t n) {
    v.reserve(n);
    adviseHugePages(v.data(), v.capacity() * sizeof(T));
}

// Copies of the values a result keeps, each row's two values back to back, in blocks that never
// move.
class ValueStore {
public:
    const char* keep(std::string_view a, std::string_view b) {
        size_t size = a.size() + b.size();
        if (size == 0) return at_;
        if (size > left_) grow(size);
        std::memcpy(at_, a.data(), a.size());
        std::memcpy(at_ + a.size(), b.data(), b.size());
        const char* kept = at_;
        at_ += size;
        left_ -= size;
        return kept;
    }

private:
    struct Free {
        void operator()(char* p) const { std::free(p); }
    };
    void grow(size_t atLeast) {
        // Small at first, so that a search holding a few rows stays small; then 4 MB blocks.
        size_t size = blocks_.size() < 4 ? size_t{64} << 10 : size_t{4} << 20;
        size = std::max(size, atLeast);
        char* block = static_cast<char*>(size >= kHugePage ? std::aligned_alloc(kHugePage, size) : std::malloc(size));
        if (!block) throw std::bad_alloc();
        adviseHugePages(block, size);
        blocks_.emplace_back(block);
        at_ = block;
        left_ = size;
    }
    std::vector<std::unique_ptr<char, Free>> blocks_;
    char* at_ = nullptr;
    size_t left_ = 0;
};

// The length of a field's text without the blanks and NULs that pad it (as dbf::trimPadding),
// eight bytes at a time: a word of padding has no bit set but 0x20 in any byte.
size_t valueLength(const char* field, size_t width) {
    size_t end = width;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    constexpr uint64_t kNotPadding = 0xDFDFDFDFDFDFDFDFull;
    while (end >= 8) {
        uint64_t word;
        std::memcpy(&word, field + end - 8, 8);
        if (uint64_t rest = word & kNotPadding) return end - 8 + static_cast<size_t>((63 - __builtin_clzll(rest)) >> 3) + 1;
        end -= 8;
    }
#endif
    while (end > 0 && (field[end - 1] == ' ' || field[end - 1] == '\0')) --end;
    return end;
}

struct Test {
    size_t column;  // 0: the first selected column, 1: the second
    LikePattern pattern;
};

// A row of the result while it is sorted: where its two values lie, and what the sort compares
// first. With the order's places of the first 16 bytes of the ORDER BY value and of the first 8 of
// the other value, and which of those bytes are small letters (the only bytes that share a place
// are a capital and its small letter, the capital's byte being the lower), two rows whose values
// are no longer than that are put in order, and found equal, without reading the values.
struct Row {
    uint64_t key[2];        // places of the ORDER BY value's bytes 0-7 and 8-15, 0 past its end
    uint64_t other;         // places of the other value's bytes 0-7
    const char* text;       // the first selected value, then the second, back to back
    uint8_t firstLength;
    uint8_t secondLength;   // character fields are at most 254 bytes wide
    uint16_t keySmall;      // bit 15 - i: byte i of the ORDER BY value is a small letter
    uint8_t otherSmall;     // bit 7 - i: the same for the other value
    uint8_t longer;         // kKeyLonger, kOtherLonger: more bytes than the fields above hold
};
constexpr uint8_t kKeyLonger = 1, kOtherLonger = 2;

struct SortTables {
    unsigned char place[256];  // 1 and up in dictionary order; bytes of equal weight share one
    bool small[256];
    SortTables() {
        const auto& weight = caseTables().sortKey;
        for (unsigned b = 0; b < 256; ++b) {
            bool seen[1024] = {};
            unsigned below = 0;
            for (unsigned o = 0; o < 256; ++o)
                if (weight[o] < weight[b] && !seen[weight[o]]) seen[weight[o]] = true, ++below;
            place[b] = static_cast<unsigned char>(below + 1);
            small[b] = caseTables().upper[b] != b || b == 0xB8;  // ё shares its place with Ё
        }
    }
};

template <size_t N, class Bits>
void describe(std::string_view v, const SortTables& t, uint64_t* words, Bits& small) {
    size_t n = std::min(v.size(), N);
    small = 0;
    for (size_t w = 0; w < N / 8; ++w) words[w] = 0;
    for (size_t i = 0; i < n; ++i) {
        auto b = static_cast<unsigned char>(v[i]);
        words[i / 8] |= uint64_t{t.place[b]} << (56 - 8 * (i % 8));
        small = static_cast<Bits>(small | (Bits{t.small[b]} << (N - 1 - i)));
    }
}

class RowOrder {
public:
    explicit RowOrder(bool orderByFirst) : byFirst_(orderByFirst) {}

    std::string_view first(const Row& r) const { return {r.text, r.firstLength}; }
    std::string_view second(const Row& r) const { return {r.text + r.firstLength, r.secondLength}; }

    Row describeRow(std::string_view firstValue, std::string_view secondValue, const char* text) const {
        static const SortTables tables;
        Row r{};
        r.text = text;
        r.firstLength = static_cast<uint8_t>(firstValue.size());
        r.secondLength = static_cast<uint8_t>(secondValue.size());
        std::string_view key = byFirst_ ? firstValue : secondValue, other = byFirst_ ? secondValue : firstValue;
        describe<16>(key, tables, r.key, r.keySmall);
        describe<8>(other, tables, &r.other, r.otherSmall);
        r.longer = static_cast<uint8_t>((key.size() > 16 ? kKeyLonger : 0) | (other.size() > 8 ? kOtherLonger : 0));
        return r;
    }

    bool operator()(const Row& a, const Row& b) const {
        if (a.key[0] != b.key[0]) return a.key[0] < b.key[0];
        if (a.key[1] != b.key[1]) return a.key[1] < b.key[1];
        if ((a.longer | b.longer) & kKeyLonger) {
            int c = compareDictionary(key(a), key(b));
            if (c != 0) return c < 0;
        } else if (a.keySmall != b.keySmall) {
            return a.keySmall < b.keySmall;  // the same letters: the bytes decide
        }
        // The ORDER BY values are equal.
        if (a.other != b.other) return a.other < b.other;
        if ((a.longer | b.longer) & kOtherLonger) return compareDictionary(other(a), other(b)) < 0;
        return a.otherSmall < b.otherSmall;
    }

private:
    std::string_view key(const Row& r) const { return byFirst_ ? first(r) : second(r); }
    std::string_view other(const Row& r) const { return byFirst_ ? second(r) : first(r); }

    bool byFirst_;
};

void collect(const Statement& st, const Select& select, dbf::RowReader& reader, const RowOrder& order,
             ValueStore& store, std::vector<Row>& out) {
    const auto& fields = reader.header().fields;
    auto fieldOf = [&](Column c) -> const dbf::Field& {
        return fields[c == Column::Lat ? reader.latField() : reader.rusField()];
    };
    const dbf::Field* columns[2] = {&fieldOf(st.first), &fieldOf(st.second)};
    std::vector<Test> tests;
    for (const auto& c : select.conditions)
        tests.push_back({c.column == st.first ? size_t{0} : size_t{1}, LikePattern(c.pattern, c.upperPattern)});
    const size_t recordLength = reader.header().recordLength;

    const char* records = nullptr;
    while (size_t rows = reader.next(records)) {
        for (size_t r = 0; r < rows; ++r) {
            const char* record = records + r * recordLength;
            if (record[0] == static_cast<char>(dbf::kDeletedFlag)) continue;
            std::string_view values[2];
            bool known[2] = {false, false};
            auto value = [&](size_t c) {
                if (!known[c]) {
                    const char* field = record + columns[c]->offset;
                    values[c] = std::string_view(field, valueLength(field, columns[c]->width));
                    known[c] = true;
                }
                return values[c];
            };
            bool keep = tests.empty();
            for (size_t t = 0; t < tests.size() && !keep; ++t) keep = tests[t].pattern.matchesUpper(value(tests[t].column));
            if (keep) out.push_back(order.describeRow(value(0), value(1), store.keep(value(0), value(1))));
        }
    }
}

// Sorts by the places of the ORDER BY value's first two bytes at once (a counting pass and one
// move), then each large group by its third byte the same way, then what is left by comparisons.
void sortRows(std::vector<Row>& rows, const RowOrder& order) {
    constexpr size_t kSmallGroup = 64;
    if (rows.size() < 4096) return std::sort(rows.begin(), rows.end(), order);
    constexpr size_t kGroups = 1 << 16;
    std::vector<size_t> start(kGroups + 1, 0);
    for (const Row& r : rows) ++start[(r.key[0] >> 48) + 1];
    for (size_t g = 0; g < kGroups; ++g) start[g + 1] += start[g];
    {
        std::vector<Row> grouped;
        reserveLarge(grouped, rows.size());
        grouped.resize(rows.size());
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (const Row& r : rows) grouped[next[r.key[0] >> 48]++] = r;
        rows.swap(grouped);
    }
    std::vector<Row> spare;
    for (size_t g = 0; g < kGroups; ++g) {
        Row* begin = rows.data() + start[g];
        size_t n = start[g + 1] - start[g];
        if (n <= kSmallGroup) {
            std::sort(begin, begin + n, order);
            continue;
        }
        size_t sub[257] = {};
        for (size_t i = 0; i < n; ++i) ++sub[((begin[i].key[0] >> 40) & 0xFF) + 1];
        for (size_t b = 0; b < 256; ++b) sub[b + 1] += sub[b];
        spare.resize(std::max(spare.size(), n));
        size_t next[256];
        std::copy(sub, sub + 256, next);
        for (size_t i = 0; i < n; ++i) spare[next[(begin[i].key[0] >> 40) & 0xFF]++] = begin[i];
        std::copy(spare.begin(), spare.begin() + static_cast<long>(n), begin);
        for (size_t b = 0; b < 256; ++b)
            if (sub[b + 1] - sub[b] > 1) std::sort(begin + sub[b], begin + sub[b + 1], order);
    }
}

}  // namespace

ResultSet execute(const Statement& st, const std::filesystem::path& folder) {
    // Both tables are opened (and their headers checked) before either is scanned.
    std::unique_ptr<dbf::RowReader> readers[2];
    size_t everyRow = 0;  // rows of the selects without a condition; counts checked against the files
    for (size_t i = 0; i < 2; ++i) {
        readers[i] = std::make_unique<dbf::RowReader>(folder / st.selects[i].table);
        if (st.selects[i].conditions.empty()) everyRow += readers[i]->rowCount();
    }
    RowOrder order(st.orderBy == st.first);
    auto store = std::make_shared<ValueStore>();
    std::vector<Row> rows;
    reserveLarge(rows, everyRow);
    for (size_t i = 0; i < 2; ++i) collect(st, st.selects[i], *readers[i], order, *store, rows);
    sortRows(rows, order);
    std::vector<ResultRow> result;
    reserveLarge(result, rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || order(rows[i - 1], rows[i]))  // else the same row again: UNION keeps one
            result.push_back({order.first(rows[i]), order.second(rows[i])});
    rows = std::vector<Row>();
    return ResultSet(st.first, st.second, std::shared_ptr<const void>(std::move(store)), std::move(result));
}

}  // namespace store::sql
