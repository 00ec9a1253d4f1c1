#include "engine/platform/FrameGate.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Steps taken in `seconds` of refreshes at `hz` with the gate at `fps`.
int StepsIn(double seconds, double hz, int fps, FrameGate& gate) {
    int steps = 0;
    const int refreshes = static_cast<int>(seconds * hz);
    for (int i = 0; i < refreshes; ++i) steps += gate.Due(i * 1000.0 / hz, fps) ? 1 : 0;
    return steps;
}

TEST(FrameGateTest, FastScreensAverageTheTargetRate) {
    struct Case {
        double hz;
        int fps;
        int expected;
    } cases[] = {
        {60, 60, 600}, {90, 60, 600}, {120, 60, 600}, {144, 60, 600}, {240, 60, 600},
        {120, 30, 300}, {50, 60, 500},  // a slower screen than the target steps every refresh
    };
    for (const Case& c : cases) {
        FrameGate gate;
        EXPECT_NEAR(StepsIn(10, c.hz, c.fps, gate), c.expected, 2) << c.hz << " Hz at " << c.fps << " fps";
    }
}

TEST(FrameGateTest, NoTargetLetsEveryRefreshThrough) {
    for (int fps : {0, -1}) {
        FrameGate gate;
        EXPECT_EQ(StepsIn(1, 144, fps, gate), 144) << fps;
    }
}

TEST(FrameGateTest, DeltaIsTheTimeSinceTheLastSteppedFrame) {
    FrameGate gate;
    ASSERT_TRUE(gate.Due(1000, 60));
    EXPECT_FLOAT_EQ(gate.deltaSeconds(), 1.0f / 60);  // the first frame has no previous one
    EXPECT_FALSE(gate.Due(1000 + 8.3, 60));
    ASSERT_TRUE(gate.Due(1000 + 16.6, 60));
    EXPECT_NEAR(gate.deltaSeconds(), 0.0166, 1e-4);
}

TEST(FrameGateTest, AStallStepsOnceWithAClampedDeltaAndThenKeepsTheRate) {
    FrameGate gate;
    for (int i = 0; i < 10; ++i) gate.Due(i * 1000.0 / 60, 60);
    ASSERT_TRUE(gate.Due(5000, 60));  // a hidden tab comes back
    EXPECT_FLOAT_EQ(gate.deltaSeconds(), 0.1f);
    // No burst to catch up: the next refreshes of a 120 Hz screen step every other one.
    int steps = 0;
    for (int i = 1; i <= 12; ++i) steps += gate.Due(5000 + i * 1000.0 / 120, 60) ? 1 : 0;
    EXPECT_EQ(steps, 6);
}

}  // namespace
}  // namespace engine
