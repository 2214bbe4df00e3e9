// The Windows-1251 codec: every defined byte round-trips, and what has no code is refused by name.
#include <gtest/gtest.h>

#include "cp1251.h"
#include "engine_error.h"

namespace store::cp1251 {
namespace {

TEST(Cp1251, EveryDefinedByteRoundTripsThroughUtf8) {
    int defined = 0;
    for (int b = 1; b < 256; ++b) {
        auto c = toUnicode(static_cast<unsigned char>(b));
        if (!c) {
            EXPECT_EQ(b, 0x98);
            continue;
        }
        ++defined;
        std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(fromUtf8(toUtf8(byte)), byte) << "byte " << b;
    }
    EXPECT_EQ(defined, 254);  // 255 codes from 1, less the undefined 0x98
    EXPECT_EQ(fromUtf8(toUtf8(std::string(1, '\0'))), std::string(1, '\0'));
}

TEST(Cp1251, KnownLetters) {
    EXPECT_EQ(fromUtf8("Аа Яя Ёё №"), "\xC0\xE0 \xDF\xFF \xA8\xB8 \xB9");
    EXPECT_EQ(toUtf8("\x98"), "\xEF\xBF\xBD");  // the undefined byte shows as U+FFFD
}

TEST(Cp1251, RefusesCharactersWithoutACode) {
    for (const char* text : {"aqua ☃", "ā", "中", "😀", "\xEF\xBF\xBD"}) {
        try {
            fromUtf8(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const EncodingError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("U+"), std::string::npos) << message;
            EXPECT_EQ(message.find('?'), std::string::npos) << message;
        }
    }
    try {
        fromUtf8("x☃");
    } catch (const EncodingError& e) {
        EXPECT_EQ(e.character(), U'☃');
        EXPECT_NE(std::string(e.what()).find("U+2603"), std::string::npos);
    }
}

TEST(Cp1251, RefusesBrokenUtf8) {
    for (std::string text : {"\xC3", "\xE2\x82", "\x80", "a\xFF"}) EXPECT_THROW(fromUtf8(text), EngineError) << text;
}

}  // namespace
}  // namespace store::cp1251
