// Reading and writing the header of a DBF file: the fixed part and the field descriptors.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dbf_format.h"

namespace store::dbf {

// Parses and checks the header at the start of bytes (the whole file or at least its first
// kHeaderPrefix bytes; bytes past those are never looked at). Throws EngineError naming the table
// and the fault.
Header parseHeader(std::string_view bytes, const std::string& tableName);

// The header bytes of a table with the given fields and record count, dated today.
std::string encodeHeader(const std::vector<FieldSpec>& fields, uint32_t recordCount);

// Index of the character field of that name (any letter case), if there is one.
std::optional<size_t> findCharField(const Header& header, std::string_view name);

// Today's date in the three header bytes.
void stampDate(char* dateBytes);

// "Таблица "name": what." (UTF-8, the table name given in Windows-1251) — the form of every table
// error.
std::string tableMessage(const std::string& tableName, const std::string& what);

uint32_t readU32(const char* p);
uint16_t readU16(const char* p);
void writeU32(char* p, uint32_t value);
void writeU16(char* p, uint16_t value);

}  // namespace store::dbf
