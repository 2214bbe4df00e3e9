// Scan, filter, sort and de-duplicate. Each table is read in chunks of whole rows; the values of
// the rows that meet a condition (any one) are copied out, so a statement holds only its result.
// The rows are then sorted in dictionary order of the ORDER BY column with the other column as a
// tie-break, so equal pairs lie side by side and UNION keeps one of each. The sort works on keys
// made of the values' first bytes (see Row) and reads the values themselves only where those keys
// cannot decide.
#include "sql_executor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "collation.h"
#include "dbf_reader.h"
#include "large_alloc.h"
#include "like.h"
#include "memory_limit.h"

static_assert(store::dbf::RowReader::kReadAhead >= store::LikePattern::kReadAhead);

namespace store::sql {
namespace {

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
        size_t size;
        void operator()(char* data) const { detail::freeLarge(data, size); }
    };
    void grow(size_t atLeast) {
        // Small at first, so that a search holding a few rows stays small, doubling up to 4 MB.
        size_t size = std::max(size_t{4096} << std::min<size_t>(blocks_.size(), 10), atLeast);
        blocks_.emplace_back(static_cast<char*>(detail::allocateLarge(size)), Free{size});
        at_ = blocks_.back().get();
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
        if (uint64_t rest = word & kNotPadding)
            return end - 8 + static_cast<size_t>((63 - __builtin_clzll(rest)) >> 3) + 1;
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
// first. With the order's places of the first 24 bytes of the ORDER BY value and of the first 8 of
// the other value, and which of those bytes are small letters (the only bytes that share a place
// are a capital and its small letter, the capital's byte being the lower), two rows whose values
// are no longer than that are put in order, and found equal, without reading the values.
constexpr size_t kKeyBytes = 24, kOtherBytes = 8;
struct Row {
    uint64_t key[kKeyBytes / 8];  // places of the ORDER BY value's first bytes, 0 past its end
    uint64_t other;               // places of the other value's first bytes
    const char* text;             // the first selected value, then the second, back to back
    uint32_t keySmall;            // bit 31 - i: byte i of the ORDER BY value is a small letter
    uint8_t otherSmall;           // bit 7 - i: the same for the other value
    uint8_t firstLength;
    uint8_t secondLength;  // character fields are at most 255 bytes wide
    uint8_t longer;        // kKeyLonger, kOtherLonger: more bytes than the fields above hold

    unsigned keyByte(size_t i) const {
        return static_cast<unsigned>(key[i / 8] >> (56 - 8 * (i % 8))) & 0xFF;
    }
};
constexpr uint8_t kKeyLonger = 1, kOtherLonger = 2;

struct SortTables {
    unsigned char place[256];  // 1 and up in dictionary order; bytes of equal weight share one
    bool small[256];
    uint16_t both[256];  // place | small << 8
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
        for (unsigned b = 0; b < 256; ++b)
            both[b] = static_cast<uint16_t>(place[b] | small[b] << 8);
    }
};

template <size_t N, class Bits>
void describe(std::string_view v, const SortTables& t, uint64_t* words, Bits& small) {
    static_assert(N % 8 == 0 && N <= sizeof(Bits) * 8);
    size_t n = std::min(v.size(), N);
    unsigned char places[N] = {};
    Bits bits = 0;
    for (size_t i = 0; i < n; ++i) {
        unsigned e = t.both[static_cast<unsigned char>(v[i])];
        places[i] = static_cast<unsigned char>(e);
        bits = static_cast<Bits>(bits | static_cast<Bits>(e >> 8) << (N - 1 - i));
    }
    for (size_t w = 0; w < N / 8; ++w) {
        uint64_t word = 0;
        for (size_t i = 0; i < 8; ++i) word = word << 8 | places[8 * w + i];
        words[w] = word;
    }
    small = static_cast<Bits>(bits << (sizeof(Bits) * 8 - N));
}

class RowOrder {
  public:
    explicit RowOrder(bool orderByFirst) : byFirst_(orderByFirst) {}

    std::string_view first(const Row& r) const { return {r.text, r.firstLength}; }
    std::string_view second(const Row& r) const { return {r.text + r.firstLength, r.secondLength}; }

    Row describeRow(std::string_view firstValue, std::string_view secondValue,
                    const char* text) const {
        static const SortTables tables;
        Row r{};
        r.text = text;
        r.firstLength = static_cast<uint8_t>(firstValue.size());
        r.secondLength = static_cast<uint8_t>(secondValue.size());
        std::string_view key = byFirst_ ? firstValue : secondValue,
                         other = byFirst_ ? secondValue : firstValue;
        describe<kKeyBytes>(key, tables, r.key, r.keySmall);
        describe<kOtherBytes>(other, tables, &r.other, r.otherSmall);
        r.longer = static_cast<uint8_t>((key.size() > kKeyBytes ? kKeyLonger : 0) |
                                        (other.size() > kOtherBytes ? kOtherLonger : 0));
        return r;
    }

    bool operator()(const Row& a, const Row& b) const {
        for (size_t w = 0; w < kKeyBytes / 8; ++w)
            if (a.key[w] != b.key[w]) return a.key[w] < b.key[w];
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

void collect(const Statement& st, const Select& select, dbf::RowReader& reader,
             const RowOrder& order, ValueStore& store,
             std::vector<Row, detail::LargeAllocator<Row>>& out) {
    const auto& fields = reader.header().fields;
    auto fieldOf = [&](Column c) -> const dbf::Field& {
        return fields[c == Column::Lat ? reader.latField() : reader.rusField()];
    };
    const dbf::Field* columns[2] = {&fieldOf(st.first), &fieldOf(st.second)};
    std::vector<Test> tests;
    for (const auto& c : select.conditions)
        tests.push_back(
            {c.column == st.first ? size_t{0} : size_t{1}, LikePattern(c.pattern, c.upperPattern)});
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
            // Fields lie in the reader's buffer, with room after them to read ahead.
            bool candidate = tests.empty();
            for (size_t t = 0; t < tests.size() && !candidate; ++t) {
                const dbf::Field& f = *columns[tests[t].column];
                candidate =
                    tests[t].pattern.mayMatchField(std::string_view(record + f.offset, f.width));
            }
            if (!candidate) continue;
            bool keep = tests.empty();
            for (size_t t = 0; t < tests.size() && !keep; ++t)
                keep = tests[t].pattern.matchesUpperReadingAhead(value(tests[t].column));
            if (keep && out.size() == out.capacity())  // about to double: check it fits first
                requireMemory((out.size() * 2 + 1) * (sizeof(Row) + sizeof(ResultRow)),
                              kResultTooLarge);
            if (keep)
                out.push_back(
                    order.describeRow(value(0), value(1), store.keep(value(0), value(1))));
        }
    }
}

// Sorts by the places of the ORDER BY value's bytes, one byte a round while a group is large and
// the places known (an American flag sort: count, then move every row straight to its group); what
// is left is ordered by comparisons.
void sortGroup(Row* rows, size_t n, size_t depth, const RowOrder& order) {
    constexpr size_t kSmallGroup = 32;
    if (n <= kSmallGroup || depth == kKeyBytes) return std::sort(rows, rows + n, order);
    size_t count[256] = {};
    for (size_t i = 0; i < n; ++i) ++count[rows[i].keyByte(depth)];
    if (count[0] == n) return std::sort(rows, rows + n, order);  // every value ends here
    size_t head[256], end[256], at = 0;
    for (size_t b = 0; b < 256; ++b) head[b] = at, at += count[b], end[b] = at;
    for (size_t b = 0; b < 256; ++b) {
        while (head[b] < end[b]) {
            Row moving = rows[head[b]];
            for (unsigned d = moving.keyByte(depth); d != b; d = moving.keyByte(depth))
                std::swap(moving, rows[head[d]++]);
            rows[head[b]++] = moving;
        }
    }
    for (size_t b = 0, from = 0; b < 256; from += count[b], ++b) {
        if (count[b] < 2) continue;
        if (b == 0)
            std::sort(rows + from, rows + from + count[b],
                      order);  // values that end before this byte
        else
            sortGroup(rows + from, count[b], depth + 1, order);
    }
}

// A large result is first spread by its first two bytes' places into a second array (reading and
// writing each row once, in long runs), so that every group after that fits the processor's cache.
void sortRows(std::vector<Row, detail::LargeAllocator<Row>>& rows, const RowOrder& order) {
    if (rows.size() < (size_t{1} << 16)) return sortGroup(rows.data(), rows.size(), 0, order);
    constexpr size_t kGroups = size_t{1} << 16;
    auto group = [](const Row& r) { return static_cast<size_t>(r.key[0] >> 48); };
    std::vector<size_t> start(kGroups + 1, 0);
    for (const Row& r : rows) ++start[group(r) + 1];
    for (size_t g = 0; g < kGroups; ++g) start[g + 1] += start[g];
    {
        std::vector<Row, detail::LargeAllocator<Row>> spread(rows.size());
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (const Row& r : rows) spread[next[group(r)]++] = r;
        rows.swap(spread);
    }
    for (size_t g = 0; g < kGroups; ++g) {
        size_t n = start[g + 1] - start[g];
        if (n < 2) continue;
        // Rows whose value ends within the two bytes are ordered by comparisons.
        bool ended = (g & 0xFF) == 0;
        if (ended)
            std::sort(rows.data() + start[g], rows.data() + start[g + 1], order);
        else
            sortGroup(rows.data() + start[g], n, 2, order);
    }
}

ResultSet run(const Statement& st, const std::filesystem::path& folder) {
    // Both tables are opened (and their headers checked) before either is scanned.
    std::unique_ptr<dbf::RowReader> readers[2];
    size_t everyRow =
        0;  // rows of the selects without a condition; counts checked against the files
    for (size_t i = 0; i < 2; ++i) {
        readers[i] = std::make_unique<dbf::RowReader>(folder / st.selects[i].table);
        if (st.selects[i].conditions.empty()) everyRow += readers[i]->rowCount();
    }
    // Every row of a select without a condition is in the result: check that they fit at once.
    requireMemory(uint64_t{everyRow} * (sizeof(Row) + sizeof(ResultRow)), kResultTooLarge);
    RowOrder order(st.orderBy == st.first);
    auto store = std::make_shared<ValueStore>();
    std::vector<Row, detail::LargeAllocator<Row>> rows;
    rows.reserve(everyRow);
    for (size_t i = 0; i < 2; ++i) collect(st, st.selects[i], *readers[i], order, *store, rows);
    sortRows(rows, order);
    ResultSet::Rows result;
    result.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || order(rows[i - 1], rows[i]))  // else the same row again: UNION keeps one
            result.push_back({order.first(rows[i]), order.second(rows[i])});
    rows = {};
    return ResultSet(st.first, st.second, std::shared_ptr<const void>(std::move(store)),
                     std::move(result));
}

}  // namespace

ResultSet execute(const Statement& statement, const std::filesystem::path& folder) {
    std::optional<ResultSet> result;
    withMemoryMessage([&] { result.emplace(run(statement, folder)); }, kResultTooLarge);
    return std::move(*result);
}

}  // namespace store::sql
