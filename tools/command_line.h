// How the command-line tools end: whatever a run throws becomes one UTF-8 message on standard error
// and exit status 1.
#pragma once

#include <functional>

namespace command_line {

// Runs body and returns its status; on an exception prints its message and returns 1. outOfMemory
// is the message for std::bad_alloc.
int reportingErrors(const std::function<int()>& body, const char* outOfMemory);

}  // namespace command_line
