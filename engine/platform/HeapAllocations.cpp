/*
 * Counts allocations in a callback registered with the address sanitizer's runtime; builds without
 * it compile to fixed answers. Both public functions go through Hooked(), so whichever is called
 * first installs the callback.
 */
#include "engine/platform/HeapAllocations.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define RINGMERGE_ALLOCATOR_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a preprocessor without __has_feature could not parse it on
// the outer line.
#define RINGMERGE_ALLOCATOR_HOOKS 1
#endif
#endif

#ifdef RINGMERGE_ALLOCATOR_HOOKS
// The sanitizer runtime's hook interface (sanitizer/allocator_interface.h, which not every
// compiler ships).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace engine {

namespace {

#ifdef RINGMERGE_ALLOCATOR_HOOKS
std::atomic<uint64_t> allocations{0};

void OnAllocation(const volatile void*, size_t) {
    // Relaxed order is enough: threads share only the tally, and no other data is published
    // through it.
    allocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}

bool Hooked() {
    // A static initialiser runs once even if threads race here, so each allocation is counted
    // once.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree) > 0;
    return hooked;
}
#endif

}  // namespace

bool HeapAllocations::Available() {
#ifdef RINGMERGE_ALLOCATOR_HOOKS
    return Hooked();
#else
    return false;
#endif
}

uint64_t HeapAllocations::Count() {
#ifdef RINGMERGE_ALLOCATOR_HOOKS
    return Hooked() ? allocations.load(std::memory_order_relaxed) : 0;
#else
    return 0;
#endif
}

}  // namespace engine
