// LIKE by segments: the first and last segments are anchored unless a "%" stands before or after
// them; the middle ones are found left to right, each at its earliest place. With "%" as the only
// variable-length wildcard this greedy search is exact and linear in practice.
#include "like.h"

#include <cstring>

#include "collation.h"

namespace store {

LikePattern::LikePattern(std::string_view pattern, bool upperPattern) {
    const auto& up = caseTables().upper;
    Segment current;
    auto flush = [&] {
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
        bool wild = c == '_';
        current.bytes += static_cast<char>(wild || !upperPattern ? c : up[c]);
        current.wild.push_back(wild);
        current.hasWild = current.hasWild || wild;
        ++minLength_;
    }
    anchoredEnd_ = pattern.empty() || pattern.back() != '%';
    flush();
    // Empty segments between "%" signs match anywhere; drop them but keep the two ends.
    std::vector<Segment> kept;
    for (size_t i = 0; i < segments_.size(); ++i) {
        bool isEnd = i == 0 || i + 1 == segments_.size();
        if (!segments_[i].bytes.empty() || isEnd) kept.push_back(std::move(segments_[i]));
    }
    segments_ = std::move(kept);
}

bool LikePattern::segmentAt(const Segment& s, std::string_view value, size_t at) const {
    const auto& up = caseTables().upper;
    if (at + s.bytes.size() > value.size()) return false;
    for (size_t i = 0; i < s.bytes.size(); ++i) {
        if (s.hasWild && s.wild[i]) continue;
        if (static_cast<char>(up[static_cast<unsigned char>(value[at + i])]) != s.bytes[i]) return false;
    }
    return true;
}

size_t LikePattern::findSegment(const Segment& s, std::string_view value, size_t from) const {
    if (s.bytes.empty()) return from;
    for (size_t at = from; at + s.bytes.size() <= value.size(); ++at)
        if (segmentAt(s, value, at)) return at;
    return std::string_view::npos;
}

bool LikePattern::matchesUpper(std::string_view value) const {
    if (value.size() < minLength_) return false;
    if (segments_.size() == 1) {
        // No "%" at all: the value must have the segment's length exactly.
        if (anchoredStart_ && anchoredEnd_)
            return value.size() == segments_[0].bytes.size() && segmentAt(segments_[0], value, 0);
    }
    const Segment& first = segments_.front();
    const Segment& last = segments_.back();
    size_t begin = 0;
    size_t end = value.size();
    size_t middleFrom = 0;
    size_t middleTo = segments_.size();
    if (anchoredStart_) {
        if (!segmentAt(first, value, 0)) return false;
        begin = first.bytes.size();
        middleFrom = 1;
    }
    if (anchoredEnd_ && middleTo > middleFrom) {
        if (last.bytes.size() > end - begin) return false;
        if (!segmentAt(last, value, end - last.bytes.size())) return false;
        end -= last.bytes.size();
        middleTo -= 1;
    }
    std::string_view rest = value.substr(0, end);
    size_t at = begin;
    for (size_t i = middleFrom; i < middleTo; ++i) {
        size_t found = findSegment(segments_[i], rest, at);
        if (found == std::string_view::npos) return false;
        at = found + segments_[i].bytes.size();
    }
    return true;
}

}  // namespace store
