// Header parsing with every check a damaged file needs, so that no later read leaves the buffer.
#include "dbf_header.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "cp1251.h"
#include "engine_error.h"

namespace store::dbf {

bool isKnownVersion(unsigned char v) {
    switch (v) {
        case 0x02:
        case 0x03:
        case 0x04:
        case 0x05:
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x43:
        case 0x63:
        case 0x83:
        case 0x8B:
        case 0xCB:
        case 0xF5:
        case 0xFB:
            return true;
        default:
            return false;
    }
}

uint32_t readU32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

uint16_t readU16(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

void writeU32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void writeU16(char* p, uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

std::string tableMessage(const std::string& tableName, const std::string& what) {
    return "Таблица \"" + cp1251::toUtf8(tableName) + "\": " + what + ".";
}

namespace {

[[noreturn]] void fail(const std::string& table, const std::string& what) {
    throw EngineError(tableMessage(table, what));
}

std::string fieldName(const char* descriptor) {
    std::string name;
    for (size_t i = 0; i < kNameLength && descriptor[i] != '\0'; ++i) name += descriptor[i];
    return name;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

Header parseHeader(std::string_view bytes, const std::string& table) {
    bytes = bytes.substr(0, kHeaderPrefix);  // the same verdict whatever follows
    if (bytes.size() < kHeaderSize + 1) fail(table, "файл короче заголовка");
    Header h;
    h.version = static_cast<unsigned char>(bytes[kVersionOffset]);
    if (!isKnownVersion(h.version)) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", h.version);
        fail(table, std::string("неизвестная версия формата ") + hex);
    }
    h.recordCount = readU32(bytes.data() + kRecordCountOffset);
    h.headerLength = readU16(bytes.data() + kHeaderLengthOffset);
    h.recordLength = readU16(bytes.data() + kRecordLengthOffset);
    h.languageDriver = static_cast<unsigned char>(bytes[kLanguageDriverOffset]);
    if (h.headerLength > bytes.size()) fail(table, "файл короче заголовка");

    // Find the terminator first, so a short header length and a missing terminator are told apart.
    size_t terminator = kHeaderSize;
    while (terminator < bytes.size() &&
           static_cast<unsigned char>(bytes[terminator]) != kTerminator)
        terminator += kDescriptorSize;
    if (terminator >= bytes.size()) fail(table, "нет признака конца описания полей (0x0D)");
    if (terminator + 1 > h.headerLength)
        fail(table, "длина заголовка не согласуется с описанием полей");

    size_t offset = 1;  // after the flag byte
    for (size_t pos = kHeaderSize; pos < terminator; pos += kDescriptorSize) {
        const char* d = bytes.data() + pos;
        Field f;
        f.name = fieldName(d);
        f.type = d[kTypeOffset];
        f.width = static_cast<unsigned char>(d[kWidthOffset]);
        f.decimals = static_cast<unsigned char>(d[kDecimalsOffset]);
        f.offset = offset;
        if (f.width == 0)
            fail(table, "поле " + f.name + " имеет недопустимую ширину " + std::to_string(f.width));
        offset += f.width;
        h.fields.push_back(std::move(f));
    }
    if (h.fields.empty()) fail(table, "нет ни одного поля");
    if (offset != h.recordLength) fail(table, "длина записи не согласуется с описанием полей");
    for (const char* required : {"LAT", "RUS"})
        if (!findCharField(h, required))
            fail(table, std::string("нет текстового поля ") + required);
    return h;
}

std::optional<size_t> findCharField(const Header& header, std::string_view name) {
    for (size_t i = 0; i < header.fields.size(); ++i)
        if (header.fields[i].type == 'C' && equalsIgnoringCase(header.fields[i].name, name))
            return i;
    return std::nullopt;
}

void stampDate(char* date) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    date[0] = static_cast<char>(local.tm_year % 256);
    date[1] = static_cast<char>(local.tm_mon + 1);
    date[2] = static_cast<char>(local.tm_mday);
}

std::string encodeHeader(const std::vector<FieldSpec>& fields, uint32_t recordCount) {
    size_t headerLength = kHeaderSize + kDescriptorSize * fields.size() + 1;
    size_t recordLength = 1;
    for (const auto& f : fields) recordLength += f.width;
    std::string h(headerLength, '\0');
    h[kVersionOffset] = static_cast<char>(kWrittenVersion);
    stampDate(&h[kDateOffset]);
    writeU32(&h[kRecordCountOffset], recordCount);
    writeU16(&h[kHeaderLengthOffset], static_cast<uint16_t>(headerLength));
    writeU16(&h[kRecordLengthOffset], static_cast<uint16_t>(recordLength));
    h[kLanguageDriverOffset] = static_cast<char>(kLanguageCp1251);
    for (size_t i = 0; i < fields.size(); ++i) {
        char* d = &h[kHeaderSize + i * kDescriptorSize];
        for (size_t k = 0; k < fields[i].name.size() && k < kNameLength - 1; ++k)
            d[k] = fields[i].name[k];
        d[kTypeOffset] = 'C';
        d[kWidthOffset] = static_cast<char>(fields[i].width);
    }
    h[headerLength - 1] = static_cast<char>(kTerminator);
    return h;
}

}  // namespace store::dbf
