// Buffered UTF-8 output: the bytes equal the plain conversion however the buffer splits them, and
// an output that does not take them is an error, never a silent loss.
#include "store/utf8_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "fixture.h"
#include "store/cp1251.h"
#include "store/engine_error.h"

namespace store {
namespace {

std::string everyByteRepeated(size_t length) {
    std::string text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(1 + i % 255);
    return text;
}

TEST(Utf8Output, MatchesThePlainConversionAcrossBufferBoundaries) {
    testing::TempDir dir;
    std::string path = dir / "out.txt";
    // Values of odd sizes, three megabytes in all, so that values straddle every flush.
    std::string text = everyByteRepeated(3 * 1024 * 1024 + 7);
    std::string expected;
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        Utf8Output out(fd, "файл");
        for (size_t at = 0; at < text.size(); at += 1001) {
            std::string_view value = std::string_view(text).substr(at, 1001);
            out.text(value);
            out.ascii('\n');
            expected += cp1251::toUtf8(value) + "\n";
        }
        out.flush();
        ::close(fd);
    }
    std::ifstream in(path, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

TEST(Utf8Output, AFullDiskIsAnError) {
    int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "no /dev/full";
    Utf8Output out(fd, "стандартный вывод");
    out.text("aqua, ae f");
    try {
        out.flush();
        ADD_FAILURE() << "a write to a full disk was taken as done";
    } catch (const EngineError& e) {
        EXPECT_EQ(cp1251::toUtf8(e.what()),
                  "Ошибка записи в стандартный вывод: нет места на диске.");
    }
    ::close(fd);
}

}  // namespace
}  // namespace store
