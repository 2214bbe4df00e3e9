// Large arrays in 2 MB pages. Filling a million-row result in 4 KB pages takes tens of thousands of
// page faults, each of which can cost tens of microseconds on a virtual machine; in 2 MB pages it
// takes a few dozen. Small arrays come from the ordinary heap.
#pragma once

#include <cstddef>

namespace store::detail {

void* allocateLarge(size_t bytes);
void freeLarge(void* data, size_t bytes);  // bytes: as allocated

template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
    void deallocate(T* data, size_t n) { freeLarge(data, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargeAllocator<U>&) const {
        return true;
    }
};

}  // namespace store::detail
