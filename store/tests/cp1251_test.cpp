// The Windows-1251 codec: every defined byte round-trips, and what has no code is refused by name.
#include "store/cp1251.h"

#include <gtest/gtest.h>

#include "store/engine_error.h"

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
    struct Case {
        std::string text;
        const char* fault;
    };
    const Case cases[] = {
        {"\xC3", "cut short"},
        {"\xE2\x82", "cut short"},
        {"a\xF0\x9F\x98", "cut short"},
        {"\x80", "no lead byte"},
        {"a\xFF", "no lead byte"},
        {"\xF8\x88\x80\x80\x80", "no lead byte"},
        {"\xC1\xA1", "overlong a"},
        {"\xC0\xAF", "overlong /"},
        {"\xE0\x80\xAF", "overlong /"},
        {"\xF0\x80\x80\xAF", "overlong /"},
        {"\xED\xA0\x80", "surrogate"},
        {"\xED\xBF\xBF", "surrogate"},
        {"\xF4\x90\x80\x80", "past U+10FFFF"},
    };
    for (const Case& c : cases) {
        try {
            fromUtf8(c.text);
            ADD_FAILURE() << c.fault << ": accepted";
        } catch (const EncodingError&) {
            ADD_FAILURE() << c.fault << ": read as a character";
        } catch (const EngineError& e) {
            EXPECT_EQ(std::string(e.what()), fromUtf8("Текст не в кодировке UTF-8.")) << c.fault;
        }
    }
    // The shortest forms at the edges of each length, and next to the surrogates, are characters.
    EXPECT_EQ(
        decodeUtf8(
            "\x7F\xC2\x80\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"),
        (std::u32string{0x7F, 0x80, 0x800, 0xD7FF, 0xE000, 0x10000, 0x10FFFF}));
}

}  // namespace
}  // namespace store::cp1251
