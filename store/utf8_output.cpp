// Buffered UTF-8 output with every write checked.
#include "utf8_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "cp1251.h"
#include "engine_error.h"
#include "file_io.h"

namespace store {

Utf8Output::Utf8Output(int fd, std::string target)
    : fd_(fd), target_(std::move(target)), buffer_(new char[kCapacity]) {}

void Utf8Output::text(std::string_view cp1251) {
    const auto& table = cp1251::utf8Table();
    while (!cp1251.empty()) {
        size_t room = (kCapacity - used_) / kMaxExpansion;
        if (room == 0) {
            flush();
            continue;
        }
        size_t take = std::min(room, cp1251.size());
        char* out = buffer_.get() + used_;
        size_t i = 0;
        while (i < take) {
            // Runs of ASCII, most of the Latin text, are copied eight bytes at a time.
            uint64_t eight;
            if (i + sizeof eight <= take) {
                std::memcpy(&eight, cp1251.data() + i, sizeof eight);
                if ((eight & 0x8080808080808080ULL) == 0) {
                    std::memcpy(out, &eight, sizeof eight);
                    out += sizeof eight;
                    i += sizeof eight;
                    continue;
                }
            }
            const cp1251::Utf8Char& c = table[static_cast<unsigned char>(cp1251[i++])];
            std::memcpy(out, c.bytes, sizeof c.bytes);
            out += c.size;
        }
        used_ = static_cast<size_t>(out - buffer_.get());
        cp1251.remove_prefix(take);
    }
}

void Utf8Output::ascii(char character) {
    if (used_ == kCapacity) flush();
    buffer_[used_++] = character;
}

void Utf8Output::flush() {
    size_t done = 0;
    while (done < used_) {
        ssize_t n = ::write(fd_, buffer_.get() + done, used_ - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string reason = n < 0 ? describeErrno(errno) : "вывод принял не все данные";
            used_ = 0;
            throw EngineError("Ошибка записи в " + target_ + ": " + reason + ".");
        }
        done += static_cast<size_t>(n);
    }
    used_ = 0;
}

}  // namespace store
