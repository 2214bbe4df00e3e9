// The machine's memory and the process's limits on it.
#include "memory_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <new>

#include "engine_error.h"

namespace store {

const char* const kResultTooLarge =
    "Результат запроса слишком велик: для него не хватает памяти. Уточните условие поиска.";

uint64_t memoryLimit() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    uint64_t limit = pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : UINT64_MAX;
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit r{};
        if (::getrlimit(resource, &r) == 0 && r.rlim_cur != RLIM_INFINITY)
            limit = std::min<uint64_t>(limit, r.rlim_cur);
    }
    return limit;
}

void requireMemory(uint64_t bytes, const std::string& utf8Message) {
    if (bytes > memoryLimit()) throw EngineError(utf8Message);
}

void withMemoryMessage(const std::function<void()>& work, const std::string& utf8Message) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw EngineError(utf8Message);
    }
}

}  // namespace store
