// Level progression's order rules, on the store alone: when a win rebuilds the level order, what
// the rebuilt order holds, and how the shuffle draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/GamePrefs.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelList.h"
#include "game/levels/ListExtension.h"

namespace {

using Zavo::Extensions::ListExtension;
using Zavo::Managers::GameManager;

// The half-open run from..to-1: Range(2, 6) is 2, 3, 4, 5, and equal bounds give an empty list.
// The bounds must not be reversed, since the size is cast to an unsigned type.
std::vector<int> Range(int from, int to) {
    std::vector<int> v(static_cast<size_t>(to - from));
    std::iota(v.begin(), v.end(), from);
    return v;
}

std::vector<int> StoredOrder() {
    std::vector<int> order;
    std::string error;
    EXPECT_TRUE(DecodeLevelList(GamePrefs::Store().GetString("LevelList"), order, error)) << error;
    return order;
}

// One set-up for the pass test. The total includes the tutorials, so a pass after the first has
// total - tutorials levels.
struct Catalogue {
    int total, tutorials;
    bool shuffle;
    std::vector<int> rebuildsAt;  // the values of "Level" whose win rebuilds the order, up to 40
};

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        // A fixed seed keeps the shuffled orders the same from run to run. That matters below,
        // where a rebuild is noticed by its order differing from the marker.
        engine::Random::Seed(7);
    }
    void TearDown() override { GamePrefs::Use(std::make_unique<engine::MemoryStore>()); }
};

TEST_F(ProgressionTest, WinsRebuildTheOrderAfterEachFullPass) {
    // The first pass plays all levels, later ones leave the tutorials out: 10, then 8 more each
    // time, gives 10, 18, 26, 34, and the next, 42, lies beyond the 40 wins. Without tutorials a
    // pass is always 5.
    const Catalogue catalogues[] = {
        {10, 2, true, {10, 18, 26, 34}},
        {5, 0, false, {5, 10, 15, 20, 25, 30, 35, 40}},
    };
    for (const Catalogue& c : catalogues) {
        SCOPED_TRACE(std::to_string(c.total) + " levels, " + std::to_string(c.tutorials) +
                     " tutorials");
        GamePrefs::Store().DeleteAll();
        GameManager game;
        game.totalLevelCount = c.total;
        game.tutorialLevelCount = c.tutorials;
        game.shuffle = c.shuffle;
        std::vector<int> order = Range(0, c.total);
        GamePrefs::Store().SetString("LevelList", EncodeLevelList(order));
        std::vector<int> rebuilt;
        for (int win = 1; win <= 40; ++win) {
            // A marker order of the current size: a rebuild replaces it, anything else keeps it.
            std::vector<int> marker = order;
            // An untouched marker becomes the next round's order and is flipped back, so markers
            // alternate. With 5 levels the rebuilding win is the fifth flip and meets a descending
            // marker, which an ascending rebuild cannot equal.
            std::reverse(marker.begin(), marker.end());
            GamePrefs::Store().SetString("LevelList", EncodeLevelList(marker));
            game.LevelSuccess(nullptr);
            // An absent "Level" counts as 0, and each win adds one. The test stops on a mismatch
            // because the later wins would all be off.
            ASSERT_EQ(GamePrefs::Store().GetInt("Level", -1), win);
            order = StoredOrder();
            if (order != marker) {
                rebuilt.push_back(win);
                std::vector<int> sorted = order;
                std::sort(sorted.begin(), sorted.end());
                // Sorting takes the shuffle out of the comparison: the rebuilt order must hold
                // each non-tutorial level once and nothing else.
                EXPECT_EQ(sorted, Range(c.tutorials, c.total)) << "at level " << win;
                if (!c.shuffle) {
                    EXPECT_EQ(order, Range(c.tutorials, c.total));
                }
            }
        }
        EXPECT_EQ(rebuilt, c.rebuildsAt);
    }
}

TEST_F(ProgressionTest, AnUnreadableStoredOrderIsRebuiltAtTheNextWin) {
    GameManager game;
    game.totalLevelCount = 6;
    game.tutorialLevelCount = 2;
    // The win makes this level 4 of 6, in the middle of the first pass, where a readable order
    // would have been kept. The new one already leaves out the two tutorials.
    GamePrefs::Store().SetInt("Level", 3);
    GamePrefs::Store().SetString("LevelList", "{\"levels\":[1,");
    game.LevelSuccess(nullptr);
    EXPECT_EQ(GamePrefs::Store().GetInt("Level", 0), 4);
    EXPECT_EQ(StoredOrder(), Range(2, 6));
}

TEST_F(ProgressionTest, ShuffleDrawsOncePerSwapFromTheEnd) {
    // Gives the value a generator seeded with 11 returns after the given number of draws.
    // Comparing it with the draw that follows a shuffle shows how many draws the shuffle used.
    auto nextDrawAfter = [](int draws) {
        engine::Random::Seed(11);
        for (int i = 0; i < draws; ++i) engine::Random::Range(0, 2);
        return engine::Random::Range(0, 1000000);
    };
    for (int size : {0, 1, 2}) {
        SCOPED_TRACE(size);
        std::vector<int> list = Range(0, size);
        engine::Random::Seed(11);
        ListExtension::Shuffle(list);
        const int afterShuffle = engine::Random::Range(0, 1000000);
        // Sizes 0 and 1 need no swap and must not draw at all; size 2 draws once.
        EXPECT_EQ(afterShuffle, nextDrawAfter(std::max(0, size - 1)));
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, Range(0, size));
    }
    // Fisher-Yates from the end: the last place takes the element the first draw picks.
    std::vector<int> list = Range(0, 8);
    engine::Random::Seed(3);
    ListExtension::Shuffle(list);
    engine::Random::Seed(3);
    const int first = engine::Random::Range(0, 8);
    // Before the shuffle each element equals its index, so the drawn index is also the value
    // expected in the last place. Later swaps work below it and leave it alone.
    EXPECT_EQ(list[7], first);
}

TEST_F(ProgressionTest, RemoveTakesTheFirstEqualElementAndAlwaysReturnsTheValue) {
    std::vector<int> list = {4, 2, 4};
    EXPECT_EQ(ListExtension::Zavo_Remove(list, 4), 4);
    EXPECT_EQ(list, (std::vector<int>{2, 4}));
    // Nothing equals 9, so the list stays as it is and 9 still comes back: the return value does
    // not tell whether anything was removed.
    EXPECT_EQ(ListExtension::Zavo_Remove(list, 9), 9);
    EXPECT_EQ(list, (std::vector<int>{2, 4}));
}

}  // namespace
