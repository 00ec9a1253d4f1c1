#pragma once
// How many heap allocations the process has made, where the build's allocator can say so
// without the game replacing operator new: builds with the address sanitizer count every
// allocation through its allocator hooks (all threads). Other builds (release, the browser) have
// no such counter; there Available() is false and Count() stays 0.
//
//   if (engine::HeapAllocations::Available()) {
//       const uint64_t before = engine::HeapAllocations::Count();
//       ... one frame ...
//       made = engine::HeapAllocations::Count() - before;
//   }
//
// Counting starts with the first call to either function.

#include <cstdint>

namespace engine {

class HeapAllocations {
public:
    static bool Available();
    static uint64_t Count();
};

}  // namespace engine
