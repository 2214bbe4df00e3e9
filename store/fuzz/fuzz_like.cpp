// LIKE on any pattern and value: the engine's matcher against the reference. Input: one byte of
// flags (bit 0: LIKE UPPER("s")), one byte of pattern length, the pattern, then the value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "reference.h"
#include "store/like.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 600) return -1;
    bool upperPattern = data[0] & 1;
    size_t patternLength = std::min<size_t>(data[1], size - 2);
    std::string_view pattern(reinterpret_cast<const char*>(data + 2), patternLength);
    std::string_view value(reinterpret_cast<const char*>(data + 2 + patternLength),
                           size - 2 - patternLength);
    // The value in a buffer of its own size, so that a read past its end is caught.
    std::unique_ptr<char[]> exact(new char[value.size() + 1]);
    std::copy(value.begin(), value.end(), exact.get());
    std::string_view owned(exact.get(), value.size());
    store::LikePattern like(pattern, upperPattern);
    bool expected = store::fuzz::referenceLike(pattern, upperPattern, value);
    if (like.matchesUpper(owned) != expected) std::abort();
    // Reading ahead: the bytes after the value repeat the pattern, so that a place past the end
    // that would match is there to be wrongly taken.
    std::unique_ptr<char[]> ahead(new char[value.size() + store::LikePattern::kReadAhead]);
    std::copy(value.begin(), value.end(), ahead.get());
    for (size_t i = 0; i < store::LikePattern::kReadAhead; ++i)
        ahead[value.size() + i] = pattern.empty() ? 'A'
                                  : pattern[i % pattern.size()] == '%'
                                      ? 'a'
                                      : pattern[i % pattern.size()];
    if (like.matchesUpperReadingAhead(std::string_view(ahead.get(), value.size())) != expected)
        std::abort();
    // The first test, on the value as a blank-padded field, rules out only what cannot match.
    std::string field(value);
    field.append(pattern.size() % 4, ' ').append(store::LikePattern::kReadAhead, '\0');
    if (expected && !like.mayMatchField(std::string_view(
                        field.data(), field.size() - store::LikePattern::kReadAhead)))
        std::abort();
    return 0;
}
