// A won level's writes, on a store that records its commits behind the desktop's background
// writer: the reward's ten payments, a switch flipped during the level, the new level and its
// rebuilt order all land in one transaction, and none of them before the level end.

#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/BackgroundStore.h"
#include "game/levels/LevelList.h"
#include "game/services/SettingsManager.h"
#include "tests/engine/storage/RecordingStore.h"
#include "tests/game/economy/RewardTestSupport.h"

namespace reward_test {
namespace {

#ifndef __EMSCRIPTEN__
class LevelEndSaveTest : public RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        auto recording = std::make_unique<engine::test::RecordingStore>();
        inner = recording.get();
        // One entry in the order: the first win is the end of a pass and rebuilds it.
        inner->SetString("LevelList", EncodeLevelList({0}));
        // The writer never commits by itself here, so what lands together is decided by the
        // game's own commit points alone, however slowly the frames run.
        auto store =
            std::make_unique<engine::BackgroundStore>(std::move(recording), std::chrono::hours(1));
        background = store.get();
        GamePrefs::Use(std::move(store));
        startCommits = inner->Commits().size();
    }
    void TearDown() override {
        GamePrefs::Use(nullptr);
        RewardTest::TearDown();
    }

    engine::test::RecordingStore* inner = nullptr;
    engine::BackgroundStore* background = nullptr;
    size_t startCommits = 0;
};

TEST_F(LevelEndSaveTest, AWonLevelsWritesLandInOneTransaction) {
    RaisedLog log({EventTypes::CurrencyEarned, EventTypes::LevelSuccess});
    hub->SettingsManager()->SetSoundFx(false);
    Raise(EventTypes::PreLevelSuccess);
    Run(2.5);  // every coin paid, LevelSuccess not yet raised
    ASSERT_EQ(log.Of(EventTypes::CurrencyEarned).size(), 10u);
    ASSERT_TRUE(log.Of(EventTypes::LevelSuccess).empty());
    const uint64_t paid = background->lastTicket();
    EXPECT_FALSE(background->IsSaved(paid)) << "the payments wait for the level end";
    EXPECT_EQ(inner->Commits().size(), startCommits);
    Run(0.3);
    ASSERT_EQ(log.Of(EventTypes::LevelSuccess).size(), 1u);
    const uint64_t levelEnd = background->lastTicket();
    ASSERT_GT(levelEnd, paid);
    ASSERT_TRUE(background->WaitSaved(levelEnd));

    const auto commits = inner->Commits();
    ASSERT_EQ(commits.size(), startCommits + 1) << "one commit for the whole level end";
    EXPECT_EQ(commits.back(),
              (std::vector<std::string>{"Currency0", "Level", "LevelList", "SoundFxState"}));
    EXPECT_EQ(inner->GetInt("Currency0"), 50);
    EXPECT_EQ(inner->GetInt("Level"), 1);
    EXPECT_EQ(inner->GetInt("SoundFxState", 1), 0);
}
#endif

}  // namespace
}  // namespace reward_test
