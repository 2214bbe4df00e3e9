// The one exception type of the storage engine. Its message is the text the user sees in the
// program's error report: Russian, naming the table file it concerns, and, like all text inside the
// program, in Windows-1251. Messages are composed in UTF-8 and converted once, here.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace store {

class EngineError : public std::runtime_error {
  public:
    // utf8Message: the message as UTF-8; what() gives it in Windows-1251.
    explicit EngineError(std::string_view utf8Message);
};

// A character that has no Windows-1251 code. Raised instead of storing or searching a "?".
class EncodingError : public EngineError {
  public:
    EncodingError(std::string_view utf8Message, char32_t character)
        : EngineError(utf8Message), character_(character) {}
    char32_t character() const { return character_; }

  private:
    char32_t character_;
};

}  // namespace store
