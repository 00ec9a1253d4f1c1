/*
 * Replaces the program's global operator new and delete with malloc and free and adds one to a
 * shared counter for each request. Releases leave the counter alone, so it only rises and a reader
 * compares two readings.
 */
#include "tests/engine/ui/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
size_t g_allocations = 0;  // tests are single-threaded
}

namespace engine::test {
size_t AllocationCount() {
    return g_allocations;
}
}  // namespace engine::test

// Every plain and sized form is replaced together, so allocation and release always pair up.
void* operator new(std::size_t size) {
    ++g_allocations;
    // malloc may return null for zero bytes, which would look like failure here, so an empty
    // request asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Counted by the plain form, so an array adds one, not two.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
