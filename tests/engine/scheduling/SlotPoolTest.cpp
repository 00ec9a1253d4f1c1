/*
 * Follows a pooled slot through its life: acquired by index, looked up by index and generation,
 * released and handed out again. Release changes the generation, so an old pair stops matching
 * even when its index returns. Hold puts off recycling, which shows in the use count of a shared
 * resource. Reserve and growth are checked by index order and slot address.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/scheduling/SlotPool.h"

namespace engine {
namespace {

// Holds a resource so a test can see when recycling drops it.
struct TestSlot : PooledSlot {
    std::shared_ptr<int> resource;
    void Clear() { resource.reset(); }
};

using Pool = SlotPool<TestSlot, 4>;  // small chunks, so a few slots cross a chunk boundary

TEST(SlotPoolTest, AHandleReadsEndedOnceReleasedEvenAfterItsSlotIsReused) {
    Pool pool;
    const uint32_t first = pool.Acquire();
    const uint32_t generation = pool[first].generation;
    ASSERT_EQ(pool.Live(first, generation), &pool[first]);
    // Generation 0 matches no slot, not even a live one.
    EXPECT_EQ(pool.Live(first, 0), nullptr);
    EXPECT_EQ(pool.Live(first + 1, generation), nullptr);  // never made

    pool.Release(first);
    pool.Release(first);  // twice changes nothing
    EXPECT_EQ(pool.Live(first, generation), nullptr);
    EXPECT_EQ(pool.activeCount(), 0u);

    const uint32_t second = pool.Acquire();
    EXPECT_EQ(second, first);
    EXPECT_EQ(pool.Live(first, generation), nullptr);
    EXPECT_NE(pool.Live(second, pool[second].generation), nullptr);
    EXPECT_EQ(pool.activeCount(), 1u);
}

TEST(SlotPoolTest, GenerationsSkipZeroWhenTheyWrap) {
    Pool pool;
    const uint32_t i = pool.Acquire();
    // One step before the wrap: adding 1 to UINT32_MAX gives 0, which no live slot may carry, so
    // the release must go on to 1.
    pool[i].generation = UINT32_MAX;
    pool.Release(i);
    EXPECT_EQ(pool[i].generation, 1u);
}

TEST(SlotPoolTest, ASlotEndedWhileHeldIsRecycledWhenTheLastHoldGoes) {
    Pool pool;
    const uint32_t i = pool.Acquire();
    auto resource = std::make_shared<int>(7);
    pool[i].resource = resource;
    {
        Pool::Hold outer(pool, i);
        {
            Pool::Hold inner(pool, i);
            pool.Release(i);
            // The two owners are the local pointer and the slot's copy. The count falls to 1 only
            // when the slot is cleared, after outer ends.
            EXPECT_EQ(resource.use_count(), 2) << "dropped while user code still runs";
            EXPECT_NE(pool.Acquire(), i) << "handed out again while held";
        }
        EXPECT_EQ(resource.use_count(), 2);
    }
    EXPECT_EQ(resource.use_count(), 1);
    EXPECT_EQ(pool.Acquire(), i);
}

TEST(SlotPoolTest, AHoldOnALiveSlotLeavesItLive) {
    Pool pool;
    const uint32_t i = pool.Acquire();
    pool[i].resource = std::make_shared<int>(1);
    { Pool::Hold hold(pool, i); }
    EXPECT_NE(pool.Live(i, pool[i].generation), nullptr);
    EXPECT_NE(pool[i].resource, nullptr);
}

TEST(SlotPoolTest, ReserveHandsOutTheLowestNewIndexFirstAndGrowingMovesNoSlot) {
    Pool pool;
    const uint32_t first = pool.Acquire();
    const TestSlot* address = &pool[first];
    pool.Reserve(10);
    EXPECT_EQ(pool.size(), 10u);
    for (uint32_t expected = 1; expected < 10; ++expected) EXPECT_EQ(pool.Acquire(), expected);
    // Index 0 and the loop's 1 to 9 have used up the ten reserved slots.
    EXPECT_EQ(pool.Acquire(), 10u);  // past the reserve: grows by one
    EXPECT_EQ(&pool[first], address);
    pool.Reserve(3);  // smaller than the pool: nothing changes
    EXPECT_EQ(pool.size(), 11u);
    EXPECT_EQ(pool.activeCount(), 11u);
}

}  // namespace
}  // namespace engine
