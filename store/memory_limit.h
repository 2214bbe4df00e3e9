// How much memory a table or a result may take: the machine's memory, or less when the process is
// limited. Sizes that come from a file are checked here before anything is allocated by them, so a
// table too large is an engine error and never an abort.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace store {

// The most this process can hope to allocate, in bytes.
uint64_t memoryLimit();

// Throws EngineError(message) when bytes exceed memoryLimit().
void requireMemory(uint64_t bytes, const std::string& utf8Message);

// Runs work and turns std::bad_alloc into EngineError(utf8Message).
void withMemoryMessage(const std::function<void()>& work, const std::string& utf8Message);

// The message of a result too large to hold.
extern const char* const kResultTooLarge;

}  // namespace store
