#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/HeapAllocations.h"

namespace engine {
namespace {

// Keeps the compiler from dropping an allocation it can see is unused.
void* volatile sink = nullptr;

TEST(HeapAllocationsTest, CountsEveryAllocationWhereTheBuildCanCount) {
    const uint64_t before = HeapAllocations::Count();
    for (int i = 0; i < 5; ++i) {
        auto block = std::make_unique<char[]>(64);
        sink = block.get();
        void* raw = std::malloc(32);
        sink = raw;
        std::free(raw);
    }
    const uint64_t made = HeapAllocations::Count() - before;
    if (HeapAllocations::Available()) {
        // Ten of ours; another thread of the process may add a few.
        EXPECT_GE(made, 10u);
        EXPECT_LT(made, 1000u);
    } else {
        EXPECT_EQ(HeapAllocations::Count(), 0u);
    }
}

#if defined(__SANITIZE_ADDRESS__)
TEST(HeapAllocationsTest, SanitizedBuildsCount) {
    EXPECT_TRUE(HeapAllocations::Available());
}
#endif

}  // namespace
}  // namespace engine
