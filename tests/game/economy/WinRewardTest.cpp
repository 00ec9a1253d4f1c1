// The win reward on the real manager scene: the card, the coin burst into the coin counter, the
// ten payments and LevelSuccess, on game time and bound to the controller's life.
#include <gtest/gtest.h>

#include "RewardTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/economy/WinRewardedController.h"

namespace reward_test {
namespace {

constexpr double kSameFrame = 1e-3;  // well under a frame: the step fired on its exact frame

class WinRewardTest : public RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        if (HasFatalFailure()) return;
        controller = hub->WinRewardedController.Get();
        ASSERT_NE(controller, nullptr);
        burst = controller->CoinParticle.Get();
        ASSERT_NE(burst, nullptr);
    }
    // Runs `seconds` and returns the game time of the first frame the burst was flying, or -1.
    double RunWatchingBurst(double seconds) {
        double burstAt = -1;
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) {
            engine::Engine::Step(kDt);
            if (burstAt < 0 && burst->IsPlaying()) burstAt = engine::Time::time();
        }
        return burstAt;
    }

    WinRewardedController* controller = nullptr;
    engine::ui::UiParticleBurst* burst = nullptr;
};

TEST_F(WinRewardTest, AWinOpensTheCardFliesTheCoinsIntoTheCounterAndThenSucceeds) {
    RaisedLog log(
        {EventTypes::WinGameInfoPanelOpen, EventTypes::CurrencyEarned, EventTypes::LevelSuccess});
    const double start = engine::Time::time();
    Raise(EventTypes::PreLevelSuccess);
    const double burstAt = RunWatchingBurst(1.4);
    ASSERT_EQ(burst->liveCount(), burst->capacity()) << "the whole burst is in the air";
    // Every coin heads for the coin counter's icon.
    const engine::Vec2 spot = ScreenCentre(*Counter().flyCurrencyTargetTransform.Get());
    for (size_t i = 0; i < burst->liveCount(); ++i) {
        EXPECT_NEAR(burst->particle(i).end.x, spot.x, 0.5f);
        EXPECT_NEAR(burst->particle(i).end.y, spot.y, 0.5f);
    }
    Run(1.4);

    const auto card = log.Of(EventTypes::WinGameInfoPanelOpen);
    ASSERT_EQ(card.size(), 1u);
    EXPECT_NEAR(card[0].time - start, 0.3, kSameFrame);
    EXPECT_EQ(card[0].value, 1.0f) << "the card stays up one second";
    EXPECT_NEAR(burstAt - start, 1.35, kSameFrame);
    const auto success = log.Of(EventTypes::LevelSuccess);
    ASSERT_EQ(success.size(), 1u);
    EXPECT_NEAR(success[0].time - start, 2.65, kSameFrame);

    // The payments start as the first coin lands and end before LevelSuccess.
    const auto paid = log.Of(EventTypes::CurrencyEarned);
    ASSERT_EQ(paid.size(), 10u);
    EXPECT_GE(paid.front().time - burstAt, 0.45 + 0.05 - kSameFrame) << "no coin lands sooner";
    EXPECT_LT(paid.back().time, success[0].time);
    EXPECT_EQ(StoredCoins(), 50);
    EXPECT_EQ(Counter().currencyAmountText->text(), "50");
}

TEST_F(WinRewardTest, CurrencyEarnedPaysFiveTenTimesATwentiethApart) {
    constexpr float kFineDt = 0.01f;
    RaisedLog log({EventTypes::CurrencyEarned});
    const double start = engine::Time::time();
    controller->CurrencyEarned();
    Run(1, kFineDt);
    const auto paid = log.Of(EventTypes::CurrencyEarned);
    ASSERT_EQ(paid.size(), 10u);
    for (size_t i = 0; i < paid.size(); ++i) {
        SCOPED_TRACE("payment " + std::to_string(i));
        EXPECT_NEAR(paid[i].time - start, 0.05 * static_cast<double>(i + 1), kSameFrame);
        EXPECT_EQ(paid[i].currencyId, 0);
        EXPECT_EQ(paid[i].amount, 5);
        EXPECT_FALSE(paid[i].addIncrementally);
    }
    EXPECT_EQ(StoredCoins(), 50);
}

TEST_F(WinRewardTest, TimeScaleZeroHoldsTheSequenceUntilTimeRunsAgain) {
    RaisedLog log(
        {EventTypes::WinGameInfoPanelOpen, EventTypes::CurrencyEarned, EventTypes::LevelSuccess});
    const double start = engine::Time::time();
    Raise(EventTypes::PreLevelSuccess);
    Run(0.2);
    engine::Time::SetTimeScale(0);
    Run(5);
    EXPECT_TRUE(log.Of(EventTypes::WinGameInfoPanelOpen).empty());
    EXPECT_FALSE(burst->IsPlaying());
    engine::Time::SetTimeScale(1);
    Run(2.6);
    // Counted in game time, the paused seconds never happened.
    const auto card = log.Of(EventTypes::WinGameInfoPanelOpen);
    const auto success = log.Of(EventTypes::LevelSuccess);
    ASSERT_EQ(card.size(), 1u);
    ASSERT_EQ(success.size(), 1u);
    EXPECT_NEAR(card[0].time - start, 0.3, kSameFrame);
    EXPECT_NEAR(success[0].time - start, 2.65, kSameFrame);
    EXPECT_EQ(log.Of(EventTypes::CurrencyEarned).size(), 10u);
}

// Disabling the controller drops whatever is still to come, and enabling it again brings none of
// it back.
TEST_F(WinRewardTest, ADisabledControllerDropsItsPendingStepsAndPayments) {
    struct Case {
        const char* name;
        bool directPayments;  // CurrencyEarned called straight away instead of a win
        double disableAfter;
        size_t cards, payments;
        bool burstFlies;
    };
    const Case cases[] = {
        {"before the card", false, 0.2, 0, 0, false},
        {"after the card", false, 0.5, 1, 0, false},
        {"with the coins in the air", false, 1.5, 1, 0, true},
        {"after two payments", true, 0.12, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaisedLog log({EventTypes::WinGameInfoPanelOpen, EventTypes::CurrencyEarned,
                       EventTypes::LevelSuccess});
        controller->SetEnabled(true);
        if (c.directPayments)
            controller->CurrencyEarned();
        else
            Raise(EventTypes::PreLevelSuccess);
        const double burstAt = RunWatchingBurst(c.disableAfter);
        controller->SetEnabled(false);
        Run(1);  // every coin in the air has landed
        controller->SetEnabled(true);
        Run(3);
        EXPECT_EQ(log.Of(EventTypes::WinGameInfoPanelOpen).size(), c.cards);
        EXPECT_EQ(burstAt >= 0, c.burstFlies);
        EXPECT_EQ(log.Of(EventTypes::CurrencyEarned).size(), c.payments);
        EXPECT_TRUE(log.Of(EventTypes::LevelSuccess).empty());
    }
}

}  // namespace
}  // namespace reward_test
