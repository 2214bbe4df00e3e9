// The LIKE comparison of the statement engine: "%" is any run of characters (also none), "_"
// exactly one character, every other character only itself. It matches the whole value. The value
// side is always capitalised (UPPER(column)); the pattern is capitalised once, when compiled, if
// asked.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class LikePattern {
  public:
    LikePattern(std::string_view pattern, bool upperPattern);

    // Whether UPPER(value) matches the pattern.
    bool matchesUpper(std::string_view value) const;

    // The same for a value followed in memory by at least kReadAhead readable bytes (a field inside
    // a table row read into a buffer with room after it): the search then never slows down for the
    // last few places.
    static constexpr size_t kReadAhead = 16;
    bool matchesUpperReadingAhead(std::string_view value) const;

    // A quick first test for a whole field, padding included, followed in memory by kReadAhead
    // readable bytes: false only when no value that begins the field can match, that is when a
    // run of the pattern that every match holds is nowhere in the field.
    bool mayMatchField(std::string_view field) const;

  private:
    // A run of the pattern between "%" signs, matched at a fixed length. Byte k of a value matches
    // when (byte | mask[k]) == want[k]: mask 0x20 for a capital letter (so its small form matches
    // too, as UPPER would make it), 0 for every other byte, and 0xFF with want 0xFF for "_".
    struct Segment {
        std::string want;
        std::string mask;
        size_t firstLiteral = 0;  // the two bytes a search looks for first; both 0 when all "_"
        size_t lastLiteral = 0;
        bool hasLiteral = false;
        size_t size() const { return want.size(); }
    };

    // Whether s matches at value[at]; at + s.size() must not pass the value's end.
    static bool segmentAt(const Segment& s, const char* value, size_t at);
    static size_t findSegment(const Segment& s, std::string_view value, size_t from,
                              bool readAhead);
    bool matches(std::string_view value, bool readAhead) const;

    std::vector<Segment> segments_;
    bool anchoredStart_ = true;  // no "%" before the first segment
    bool anchoredEnd_ = true;    // no "%" after the last segment
    bool impossible_ = false;    // a small letter in LIKE ("s"): no capitalised value holds it
    size_t required_ =
        SIZE_MAX;  // the segment mayMatchField looks for; SIZE_MAX: none has a literal
    size_t minLength_ = 0;
};

}  // namespace store
