// Output of Windows-1251 text as UTF-8 to a file descriptor, for the command-line tools: the text
// is converted byte by byte through a table straight into a fixed buffer that is written out in
// large writes, so listing a million rows allocates nothing per value and never holds the whole
// output.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace store {

class Utf8Output {
  public:
    // target names the output in error messages ("стандартный вывод").
    Utf8Output(int fd, std::string target);
    Utf8Output(const Utf8Output&) = delete;
    Utf8Output& operator=(const Utf8Output&) = delete;

    // Appends Windows-1251 text converted to UTF-8.
    void text(std::string_view cp1251);
    // Appends one ASCII character (a tab, a line end).
    void ascii(char character);
    // Writes out what the buffer holds. Throws EngineError when the output does not take all of it;
    // the caller must flush at the end, as a failure there has to be reported too.
    void flush();

  private:
    static constexpr size_t kCapacity = size_t{1} << 20;
    // A byte of Windows-1251 becomes at most this many bytes of UTF-8.
    static constexpr size_t kMaxExpansion = 3;

    int fd_;
    std::string target_;
    std::unique_ptr<char[]> buffer_;
    size_t used_ = 0;
};

}  // namespace store
