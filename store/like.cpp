// LIKE by segments: the first and last segments are anchored unless a "%" stands before or after
// them; the middle ones are found left to right, each at its earliest place. With "%" as the only
// variable-length wildcard this greedy search is exact and linear in practice.
//
// No value is ever capitalised: a capital letter of the pattern matches a byte whose value with bit
// 0x20 set is its small form, which is exactly the capital and the small letter (A-Z/a-z and
// А-Я/а-я differ in that bit alone). A search looks for a segment's first and last literal bytes
// sixteen places at a time and checks the few places where both are right.
#include "like.h"

#include <cstdint>
#include <cstring>

#include "collation.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace store {
namespace {

bool isCapital(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF); }
bool isSmall(unsigned char c) { return (c >= 'a' && c <= 'z') || c >= 0xE0; }

uint64_t load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

LikePattern::LikePattern(std::string_view pattern, bool upperPattern) {
    const auto& up = caseTables().upper;
    Segment current;
    auto flush = [&] {
        for (size_t k = 0; k < current.size(); ++k) {
            if (current.mask[k] == '\xFF') continue;
            if (!current.hasLiteral) current.firstLiteral = k;
            current.lastLiteral = k;
            current.hasLiteral = true;
        }
        segments_.push_back(std::move(current));
        current = Segment{};
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        auto c = static_cast<unsigned char>(pattern[i]);
        if (c == '%') {
            if (i == 0) anchoredStart_ = false;
            flush();
            continue;
        }
        ++minLength_;
        if (c == '_') {
            current.want += '\xFF';
            current.mask += '\xFF';
            continue;
        }
        if (upperPattern) c = up[c];
        if (isSmall(c)) impossible_ = true;  // UPPER leaves no small letter in a value
        unsigned char mask = isCapital(c) ? 0x20 : 0;
        current.want += static_cast<char>(c | mask);
        current.mask += static_cast<char>(mask);
    }
    anchoredEnd_ = pattern.empty() || pattern.back() != '%';
    flush();
    // Empty segments between "%" signs match anywhere; drop them but keep the two ends.
    std::vector<Segment> kept;
    for (size_t i = 0; i < segments_.size(); ++i) {
        bool isEnd = i == 0 || i + 1 == segments_.size();
        if (segments_[i].size() > 0 || isEnd) kept.push_back(std::move(segments_[i]));
    }
    segments_ = std::move(kept);
    // The first test looks for the anchored first segment, else for the longest with a literal.
    for (size_t i = 0; i < segments_.size(); ++i) {
        if (!segments_[i].hasLiteral) continue;
        if (i == 0 && anchoredStart_) {
            required_ = 0;
            break;
        }
        if (required_ == SIZE_MAX || segments_[i].size() > segments_[required_].size())
            required_ = i;
    }
}

bool LikePattern::segmentAt(const Segment& s, const char* value, size_t at) {
    const char* v = value + at;
    const char* want = s.want.data();
    const char* mask = s.mask.data();
    size_t n = s.size(), k = 0;
    for (; k + 8 <= n; k += 8)
        if ((load8(v + k) | load8(mask + k)) != load8(want + k)) return false;
    for (; k < n; ++k)
        if ((v[k] | mask[k]) != want[k]) return false;
    return true;
}

size_t LikePattern::findSegment(const Segment& s, std::string_view value, size_t from,
                                bool readAhead) {
    size_t n = value.size(), m = s.size();
    if (m == 0) return from;
    if (from > n || n - from < m) return std::string_view::npos;
    size_t lastStart = n - m;
    if (!s.hasLiteral) return from;
    const char* v = value.data();
    size_t p1 = s.firstLiteral, p2 = s.lastLiteral;
    char m1 = s.mask[p1], w1 = s.want[p1], m2 = s.mask[p2], w2 = s.want[p2];
    size_t at = from;
#if defined(__SSE2__)
    const __m128i mask1 = _mm_set1_epi8(m1), want1 = _mm_set1_epi8(w1);
    const __m128i mask2 = _mm_set1_epi8(m2), want2 = _mm_set1_epi8(w2);
    // Sixteen starting places at a time; the loads reach at + p2 + 15, which is inside the value
    // while at + p2 + 16 <= n, and at most kReadAhead - 1 bytes past it when reading ahead.
    for (; at <= lastStart && (readAhead || at + p2 + 16 <= n); at += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + at + p1));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + at + p2));
        __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, mask1), want1),
                                    _mm_cmpeq_epi8(_mm_or_si128(b, mask2), want2));
        auto bits = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (lastStart - at < 15) bits &= (2u << (lastStart - at)) - 1;  // places past the last one
        for (; bits != 0; bits &= bits - 1) {
            size_t start = at + static_cast<size_t>(__builtin_ctz(bits));
            if (segmentAt(s, v, start)) return start;
        }
    }
#else
    (void)readAhead;
#endif
    for (; at <= lastStart; ++at)
        if ((v[at + p1] | m1) == w1 && (v[at + p2] | m2) == w2 && segmentAt(s, v, at)) return at;
    return std::string_view::npos;
}

bool LikePattern::matchesUpper(std::string_view value) const { return matches(value, false); }

bool LikePattern::matchesUpperReadingAhead(std::string_view value) const {
    return matches(value, true);
}

bool LikePattern::mayMatchField(std::string_view field) const {
    if (impossible_) return false;
    if (required_ == SIZE_MAX) return true;
    const Segment& s = segments_[required_];
    if (required_ == 0 && anchoredStart_)
        return field.size() >= s.size() && segmentAt(s, field.data(), 0);
    return findSegment(s, field, 0, true) != std::string_view::npos;
}

bool LikePattern::matches(std::string_view value, bool readAhead) const {
    if (impossible_ || value.size() < minLength_) return false;
    const Segment& first = segments_.front();
    const Segment& last = segments_.back();
    if (segments_.size() == 1 && anchoredStart_ && anchoredEnd_)  // no "%" at all: the whole value
        return value.size() == first.size() && segmentAt(first, value.data(), 0);
    size_t begin = 0;
    size_t end = value.size();
    size_t middleFrom = 0;
    size_t middleTo = segments_.size();
    if (anchoredStart_) {
        if (!segmentAt(first, value.data(), 0)) return false;  // fits: size >= minLength_
        begin = first.size();
        middleFrom = 1;
    }
    if (anchoredEnd_ && middleTo > middleFrom) {
        if (last.size() > end - begin) return false;
        if (!segmentAt(last, value.data(), end - last.size())) return false;
        end -= last.size();
        middleTo -= 1;
    }
    std::string_view rest = value.substr(0, end);
    size_t at = begin;
    for (size_t i = middleFrom; i < middleTo; ++i) {
        size_t found = findSegment(segments_[i], rest, at, readAhead);
        if (found == std::string_view::npos) return false;
        at = found + segments_[i].size();
    }
    return true;
}

}  // namespace store
