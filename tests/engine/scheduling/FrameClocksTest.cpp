#include <gtest/gtest.h>

#include "engine/scheduling/FrameClocks.h"

namespace engine {
namespace {

// Float frame times of 1/50 s add up to a little less than 0.2 s in ten frames.
TEST(FrameClocksTest, FloatFramesReachTheirSumOnTheLastFrame) {
    struct Case {
        float frame;
        int frames;
        double seconds;
    };
    const Case cases[] = {{1 / 50.f, 10, 0.2}, {1 / 60.f, 12, 0.2}, {1 / 100.f, 100, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        FrameClocks clocks;
        for (int i = 0; i < c.frames - 1; ++i) clocks.Advance(c.frame, c.frame);
        EXPECT_FALSE(clocks.Reached(TimeMode::Game, c.seconds));
        clocks.Advance(c.frame, c.frame);
        EXPECT_TRUE(clocks.Reached(TimeMode::Game, c.seconds));
        EXPECT_TRUE(clocks.Reached(TimeMode::Unscaled, c.seconds));
    }
}

TEST(FrameClocksTest, EachClockTakesItsOwnDeltaAndNeverRunsBack) {
    FrameClocks clocks;
    clocks.Advance(0, 0.5f);  // time scale 0: game time stands still
    clocks.Advance(0.25f, -1);
    clocks.Advance(-2, 0.25f);
    EXPECT_DOUBLE_EQ(clocks.Now(TimeMode::Game), 0.25);
    EXPECT_DOUBLE_EQ(clocks.Now(TimeMode::Unscaled), 0.75);
}

}  // namespace
}  // namespace engine
