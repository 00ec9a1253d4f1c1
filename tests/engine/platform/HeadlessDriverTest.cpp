/*
 * Checks how a length in seconds becomes a whole number of frames, and how running them moves both
 * clocks.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessDriver.h"

namespace engine {
namespace {

TEST(HeadlessDriverTest, SecondsBecomeWholeFramesAtTheFixedFrameTime) {
    struct Case {
        double seconds;
        float frame;
        int frames;
    };
    // 1 / 60.f is slightly above a sixtieth, so 0.2 s divides to just under 12 and truncating
    // would give 11.
    for (Case c : {Case{0.2, 1 / 60.f, 12}, Case{1.0, 1 / 60.f, 60}, Case{0.45, 1 / 60.f, 27},
                   Case{0.05, 1 / 60.f, 3}, Case{1.0, 0.1f, 10}, Case{0, 1 / 60.f, 0}, Case{-1, 1 / 60.f, 0}}) {
        EXPECT_EQ(HeadlessDriver::FramesFor(c.seconds, c.frame), c.frames) << c.seconds << " at " << c.frame;
    }
}

TEST(HeadlessDriverTest, AdvancesGameAndUnscaledTime) {
    Engine::Reset();
    HeadlessDriver driver(0.25f);
    Time::SetTimeScale(0.5f);
    // Four frames of 0.25 s, halved by the time scale for game time only.
    EXPECT_EQ(driver.RunSeconds(1.0), 4);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_EQ(Time::frameCount(), 4u);
    Engine::Reset();
}

}  // namespace
}  // namespace engine
