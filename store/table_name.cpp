// Checking and completing table names.
#include "table_name.h"

#include "cp1251.h"
#include "engine_error.h"

namespace store {

bool isBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return false;
    if (name.find("..") != std::string_view::npos) return false;
    return name.find('\0') == std::string_view::npos;
}

std::string tableFileName(std::string_view name) {
    if (!isBareFileName(name))
        throw EngineError("Недопустимое имя таблицы \"" + cp1251::toUtf8(name) +
                          "\": таблица должна лежать в папке данных.");
    std::string file(name);
    if (file.find('.') == std::string::npos) file += ".dbf";
    return file;
}

}  // namespace store
