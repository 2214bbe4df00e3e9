// 2 MB-aligned allocations marked for transparent huge pages.
#include "large_alloc.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace store::detail {
namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kLarge = 2 * kHugePage;  // below this the ordinary heap serves

}  // namespace

void* allocateLarge(size_t bytes) {
    if (bytes < kLarge) return ::operator new(bytes);
    size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* data = std::aligned_alloc(kHugePage, size);
    if (!data) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(data, size, MADV_HUGEPAGE);  // advice only: without it the pages are small
#endif
    return data;
}

void freeLarge(void* data, size_t bytes) {
    if (bytes < kLarge)
        ::operator delete(data);
    else
        std::free(data);
}

}  // namespace store::detail
