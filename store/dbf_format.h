// The DBF file layout, in one place. dbf_format.md describes it in words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace store::dbf {

// Header
constexpr size_t kHeaderSize = 32;  // fixed part before the field descriptors
constexpr size_t kVersionOffset = 0;
constexpr size_t kDateOffset = 1;           // YY MM DD, year since 1900
constexpr size_t kRecordCountOffset = 4;    // uint32, little-endian
constexpr size_t kHeaderLengthOffset = 8;   // uint16, little-endian
constexpr size_t kRecordLengthOffset = 10;  // uint16, little-endian
constexpr size_t kLanguageDriverOffset = 29;

// Field descriptors: 32 bytes each, after the fixed header, ended by one terminator byte.
constexpr size_t kDescriptorSize = 32;
constexpr size_t kNameLength = 11;  // name, NUL-padded
constexpr size_t kTypeOffset = 11;
constexpr size_t kWidthOffset = 16;
constexpr size_t kDecimalsOffset = 17;
constexpr unsigned char kTerminator = 0x0D;
// Every header is judged from the file's first 65,569 bytes: the fixed part, 2,048 descriptor slots
// and the first byte of the next one. They hold the longest header and the slots just past it,
// where a terminator shows a header length too short rather than no terminator.
constexpr size_t kHeaderPrefix = kHeaderSize + 2048 * kDescriptorSize + 1;

// Records: one flag byte, then the fields in order, fixed width, blank-padded.
constexpr unsigned char kActiveFlag = ' ';
constexpr unsigned char kDeletedFlag = '*';
constexpr unsigned char kEndOfFile = 0x1A;

// What we write: dBASE III without memo, marked as Russian Windows (Windows-1251).
constexpr unsigned char kWrittenVersion = 0x03;
constexpr unsigned char kLanguageCp1251 = 0xC9;

// Version bytes we read: dBASE II-V, FoxBASE, FoxPro and Visual FoxPro, with or without memo.
bool isKnownVersion(unsigned char version);

struct Field {
    std::string name;  // as stored, upper case by convention
    char type = 'C';
    unsigned width = 0;
    unsigned decimals = 0;
    size_t offset = 0;  // from the start of the record, the flag byte being offset 0
};

struct Header {
    unsigned char version = kWrittenVersion;
    uint32_t recordCount = 0;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    unsigned char languageDriver = kLanguageCp1251;
    std::vector<Field> fields;
};

// A character field to create: name and width.
struct FieldSpec {
    std::string name;
    unsigned width;
};

}  // namespace store::dbf
