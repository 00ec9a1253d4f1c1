/*
 * Checks delays with cancellable ids, changes of the global time scale, and timers that may be
 * bound to a node. The cases move the engine on with Seconds and Frames, then compare call counts,
 * clocks or the list of cancelled ids. Delays count game time, which stands still at scale 0,
 * while easing the scale runs on real time and so can finish even as game time stops.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ServicesTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/services/Delayer.h"
#include "game/services/TimeManager.h"
#include "game/services/TimerUtils.h"

namespace services_test {
namespace {

using Zavo::Utility::Delayer;
using Zavo::Utility::TimerUtils;

bool Cancelled(int id) {
    const auto& ids = Delayer::CancelledDelays();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class TimingTest : public ServicesTest {};

TEST_F(TimingTest, DelayOfZeroRunsBeforeReturning) {
    int calls = 0;
    Delayer::Delay(0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Delayer::Delay(-1, nullptr);  // no action: nothing to call
}

TEST_F(TimingTest, DelayRunsOnGameTimeAndWaitsWhileTimeStands) {
    int calls = 0;
    Delayer::Delay(0.5f, [&] { ++calls; });
    // Stops just short of the 0.5 s delay. The 2 s at scale 0 add nothing, so the later 0.1 s
    // brings game time to about 0.55 s and the call is due.
    Seconds(0.45);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1);
    Seconds(0.1);
    EXPECT_EQ(calls, 1);
    Seconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimingTest, ACancelledDelayNeverRunsAndLeavesTheListWhenItEnds) {
    int calls = 0;
    const int id = Delayer::Delay(1, [&] { ++calls; });
    Delayer::CancelDelay(id);
    // Cancelling twice must leave one entry in the list, not two.
    Delayer::CancelDelay(id);
    EXPECT_EQ(std::count(Delayer::CancelledDelays().begin(), Delayer::CancelledDelays().end(), id),
              1);
    // Halfway through, the delay is still pending and its id stays listed; at 1.1 s it has ended,
    // which removes the id without making the call.
    Seconds(0.5);
    EXPECT_TRUE(Cancelled(id));
    Seconds(0.6);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Cancelled(id));
}

TEST_F(TimingTest, NewIdsAvoidCancelledOnes) {
    engine::Random::Seed(7);
    const int first = Delayer::Delay(0, nullptr);
    Delayer::CancelDelay(first);  // never issued again, though its delay has ended
    // The same seed repeats the draw that gave `first`, so the ids differ only because cancelled
    // ones are passed over.
    engine::Random::Seed(7);
    const int second = Delayer::Delay(0, nullptr);
    EXPECT_NE(second, first);
    EXPECT_GE(second, 0);
    EXPECT_TRUE(Cancelled(first));
}

TEST_F(TimingTest, EasedTimeScaleRunsOnRealTime) {
    TimeManager::SetTime(0, 0.3f, engine::Ease::OutCirc);
    Frames(1);  // the tween counts from this frame
    const double gameStart = engine::Time::time();
    Seconds(0.15);
    const float halfway = engine::Time::timeScale();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1);
    EXPECT_LT(engine::Time::time() - gameStart, 0.15);  // game time slowed down meanwhile

    // Turning back halfway starts from the value reached.
    TimeManager::SetTime(1, 0.3f, engine::Ease::OutCirc);
    Frames(1);
    // Equality is allowed, as the new tween may still stand at its starting value on this first
    // frame.
    EXPECT_GE(engine::Time::timeScale(), halfway);
    EXPECT_LT(engine::Time::timeScale(), 1);
    Seconds(0.35);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    TimeManager::SetTime(0, 0.3f, engine::Ease::OutCirc);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);  // reached although game time stands still
}

TEST_F(TimingTest, InstantTimeScaleStopsARunningEase) {
    TimeManager::SetTime(0, 0.3f, engine::Ease::OutCirc);
    Seconds(0.1);
    TimeManager::SetTime(0.5f);
    // Longer than the rest of the 0.3 s ease, which would have taken the scale to 0 by now had it
    // survived.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(TimeManager::TimeTween().IsActive());
}

TEST_F(TimingTest, TimersWithANodeEndWithIt) {
    StartHub();
    engine::Node* owner = engine::SceneManager::GetSceneByName("ManagerScene")->CreateNode("Owner");
    int ticks = 0, once = 0, unbound = 0;
    engine::Timer interval = TimerUtils::Interval(
        0.25f, [&] { ++ticks; }, owner);
    TimerUtils::Delay(
        1.0f, [&] { ++once; }, owner);
    TimerUtils::Interval(0.25f, [&] { ++unbound; });
    Seconds(0.2);
    EXPECT_EQ(ticks, 0);  // first call after one period
    Seconds(0.4);
    // 0.6 s have passed, so the calls at 0.25 and 0.5 s were made; the third follows at 0.75 s,
    // while the owner is inactive.
    EXPECT_EQ(ticks, 2);
    owner->SetActive(false);  // deactivation does not stop them
    Seconds(0.25);
    EXPECT_EQ(ticks, 3);
    // Destroyed at 0.85 s, before the one-second delay is due, so `once` stays 0.
    engine::Engine::DestroyImmediate(owner);
    Seconds(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(once, 0);
    EXPECT_FALSE(interval.IsActive());
    // The timer without a node ran on for 0.2 + 0.4 + 0.25 + 1 = 1.85 s, which holds seven full
    // periods of 0.25 s.
    EXPECT_EQ(unbound, 7);
}

}  // namespace
}  // namespace services_test
