// Table names: a bare file name in the data folder, never a path.
#pragma once

#include <string>
#include <string_view>

namespace store {

// Whether the name holds no folder part ("/", "\", "..") and is not empty.
bool isBareFileName(std::string_view name);

// The name with ".dbf" added when it has no extension. Throws EngineError for a name that is not
// a bare file name.
std::string tableFileName(std::string_view name);

}  // namespace store
