// Reading DBF files: the variants we accept, and every kind of damage refused with a clear error.
#include <gtest/gtest.h>

#include "fixture.h"
#include "store/dbf_header.h"
#include "store/dbf_image.h"
#include "store/dbf_writer.h"
#include "store/engine_error.h"

namespace store::dbf {
namespace {

using testing::cp;

// A valid two-row table: LAT C 10, RUS C 8, with an end mark.
std::string sampleTable() {
    std::string bytes = encodeHeader({{"LAT", 10}, {"RUS", 8}}, 2);
    bytes += encodeRecord({{"LAT", 10}, {"RUS", 8}}, {"aqua", cp("вода")}, "t");
    bytes += encodeRecord({{"LAT", 10}, {"RUS", 8}}, {"terra", cp("земля")}, "t");
    bytes += '\x1A';
    return bytes;
}

TEST(DbfImage, ReadsValuesWithoutPadding) {
    auto image = Image::fromBytes(sampleTable(), "t.dbf");
    ASSERT_EQ(image.rowCount(), 2u);
    EXPECT_EQ(image.value(0, image.latField()), "aqua");
    EXPECT_EQ(image.value(1, image.rusField()), cp("земля"));
    EXPECT_EQ(image.header().languageDriver, kLanguageCp1251);
    EXPECT_EQ(image.header().version, 0x03);
}

TEST(DbfImage, AcceptsOtherVersionsFieldOrderAndOtherFields) {
    // FoxPro: version 0x30, 263 bytes after the terminator, RUS before LAT, a numeric field
    // between.
    std::string header = encodeHeader({{"RUS", 8}, {"N", 3}, {"LAT", 10}}, 1);
    header[0] = '\x30';
    header[kHeaderSize + kDescriptorSize + kTypeOffset] = 'N';
    header.insert(header.size(), std::string(263, '\0'));
    writeU16(&header[kHeaderLengthOffset], static_cast<uint16_t>(header.size()));
    std::string bytes = header + " " + cp("вода    ") + "  1" + "aqua      ";  // no end mark
    auto image = Image::fromBytes(bytes, "fox.dbf");
    EXPECT_EQ(image.value(0, image.latField()), "aqua");
    EXPECT_EQ(image.value(0, image.rusField()), cp("вода"));
    for (unsigned char v : {0x03, 0x30, 0x31, 0x83, 0xF5}) EXPECT_TRUE(isKnownVersion(v));
}

TEST(DbfImage, ToleratesTrailingPartialRowAndMissingEndMark) {
    std::string bytes = sampleTable();
    bytes.pop_back();        // no 0x1A
    bytes += " half a row";  // a row cut short by a crash
    EXPECT_EQ(Image::fromBytes(bytes, "t.dbf").rowCount(), 2u);
}

TEST(DbfImage, MarksDeletedRows) {
    std::string bytes = sampleTable();
    size_t firstRow = readU16(&bytes[kHeaderLengthOffset]);
    bytes[firstRow] = '*';
    auto image = Image::fromBytes(bytes, "t.dbf");
    EXPECT_TRUE(image.isDeleted(0));
    EXPECT_FALSE(image.isDeleted(1));
}

struct Damage {
    const char* name;
    void (*apply)(std::string&);
    const char* message;  // part of the expected error, UTF-8
};

const Damage kDamages[] = {
    {"unknown version", [](std::string& b) { b[0] = '\x07'; }, "неизвестная версия формата 0x07"},
    {"header length too short", [](std::string& b) { writeU16(&b[kHeaderLengthOffset], 40); },
     "длина заголовка не согласуется"},
    {"header length past the file",
     [](std::string& b) { writeU16(&b[kHeaderLengthOffset], 60000); }, "файл короче заголовка"},
    {"record length disagrees", [](std::string& b) { writeU16(&b[kRecordLengthOffset], 20); },
     "длина записи не согласуется"},
    {"no terminator", [](std::string& b) { b[kHeaderSize + 2 * kDescriptorSize] = ' '; },
     "нет признака конца описания полей"},
    {"file shorter than its rows", [](std::string& b) { writeU32(&b[kRecordCountOffset], 3); },
     "файл короче, чем его записи"},
    {"row count 2^31", [](std::string& b) { writeU32(&b[kRecordCountOffset], 0x80000000u); },
     "файл короче, чем его записи"},
    {"no field LAT", [](std::string& b) { b[kHeaderSize] = 'X'; }, "нет текстового поля LAT"},
    {"no field RUS", [](std::string& b) { b[kHeaderSize + kDescriptorSize] = 'X'; },
     "нет текстового поля RUS"},
    {"LAT not a character field", [](std::string& b) { b[kHeaderSize + kTypeOffset] = 'N'; },
     "нет текстового поля LAT"},
    {"zero fields", [](std::string& b) { b[kHeaderSize] = '\x0D'; }, "нет ни одного поля"},
    {"field width 0", [](std::string& b) { b[kHeaderSize + kWidthOffset] = 0; },
     "недопустимую ширину 0"},
    {"cut inside the header", [](std::string& b) { b.resize(20); }, "файл короче заголовка"},
    {"empty file", [](std::string& b) { b.clear(); }, "файл короче заголовка"},
};

TEST(DbfImage, RefusesDamagedFilesNamingTableAndFault) {
    for (const auto& damage : kDamages) {
        std::string bytes = sampleTable();
        damage.apply(bytes);
        try {
            Image::fromBytes(bytes, "ruslatx.dbf");
            ADD_FAILURE() << damage.name << ": accepted";
        } catch (const EngineError& e) {
            std::string message = testing::utf(e.what());
            EXPECT_NE(message.find("ruslatx.dbf"), std::string::npos)
                << damage.name << ": " << message;
            EXPECT_NE(message.find(damage.message), std::string::npos)
                << damage.name << ": " << message;
        }
    }
}

TEST(DbfImage, MissingFileIsAnEngineError) {
    testing::TempDir dir;
    try {
        Image::load(dir / "proverbx.dbf");
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(testing::utf(e.what()), "Таблица \"proverbx.dbf\": файл не найден.");
    }
}

TEST(DbfWriter, WrittenTableHasTheDocumentedLayout) {
    testing::TempDir dir;
    testing::writeTable(dir.path(), "t.dbf", {{"aqua", "вода"}}, 45, 35);
    std::string bytes = testing::readFile(dir / "t.dbf");
    EXPECT_EQ(bytes[0], '\x03');
    EXPECT_EQ(static_cast<unsigned char>(bytes[kLanguageDriverOffset]), 0xC9);
    EXPECT_EQ(readU16(&bytes[kHeaderLengthOffset]), 32 + 2 * 32 + 1);
    EXPECT_EQ(readU16(&bytes[kRecordLengthOffset]), 1 + 45 + 35);
    EXPECT_EQ(bytes.size(), 97u + 81u + 1u);
    EXPECT_EQ(bytes.back(), '\x1A');
    EXPECT_THROW(testing::writeTable(dir.path(), "u.dbf", {{std::string(46, 'a'), "x"}}, 45, 35),
                 EngineError);
}

}  // namespace
}  // namespace store::dbf
