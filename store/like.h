// The LIKE comparison of the statement engine: "%" is any run of characters (also none), "_" exactly
// one character, every other character only itself. It matches the whole value. The value side is
// always capitalised (UPPER(column)); the pattern is capitalised once, when compiled, if asked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace store {

class LikePattern {
public:
    LikePattern(std::string_view pattern, bool upperPattern);

    // Whether UPPER(value) matches the pattern.
    bool matchesUpper(std::string_view value) const;

private:
    // The pattern split at "%": runs of literal bytes and "_", matched at fixed length.
    struct Segment {
        std::string bytes;  // "_" marks a single-character wildcard when wild[i]
        std::vector<bool> wild;
        bool hasWild = false;
    };

    bool segmentAt(const Segment& s, std::string_view value, size_t at) const;
    size_t findSegment(const Segment& s, std::string_view value, size_t from) const;

    std::vector<Segment> segments_;
    bool anchoredStart_ = true;  // no "%" before the first segment
    bool anchoredEnd_ = true;    // no "%" after the last segment
    size_t minLength_ = 0;
};

}  // namespace store
