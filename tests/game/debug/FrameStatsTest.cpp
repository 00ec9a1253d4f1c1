// What the overlay's readout makes of the frames it was given, and the frame clock around the
// engine's phases.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/platform/HeapAllocations.h"
#include "game/debug/FrameStats.h"

namespace {

TEST(FrameStatsWindowTest, SumsFramesIntoRatesAveragesAndPeaks) {
    struct Case {
        const char* name;
        std::vector<std::pair<FrameCost, double>> frames;
        double fps, updateMs, renderMs;
        uint64_t lastAllocations, peakAllocations;
    };
    const Case cases[] = {
        {"nothing yet", {}, 0, 0, 0, 0, 0},
        {"steady 60", {{{2, 1, 0}, 1 / 60.0}, {{4, 3, 0}, 1 / 60.0}}, 60, 3, 2, 0, 0},
        {"a slow frame", {{{10, 0, 5}, 0.05}, {{10, 0, 1}, 0.05}}, 20, 10, 0, 1, 5},
        // Frames that took no time (the boot's) weigh in the costs, not in the rate.
        {"boot frames", {{{6, 0, 900}, 0}, {{2, 0, 0}, 0.5}}, 2, 4, 0, 0, 900},
    };
    for (const Case& c : cases) {
        FrameStatsWindow window;
        for (const auto& [cost, seconds] : c.frames) window.Add(cost, seconds);
        EXPECT_NEAR(window.framesPerSecond(), c.fps, 1e-9) << c.name;
        EXPECT_NEAR(window.updateMs(), c.updateMs, 1e-9) << c.name;
        EXPECT_NEAR(window.renderMs(), c.renderMs, 1e-9) << c.name;
        EXPECT_EQ(window.last.allocations, c.lastAllocations) << c.name;
        EXPECT_EQ(window.peakAllocations, c.peakAllocations) << c.name;
        EXPECT_EQ(window.frames, static_cast<int>(c.frames.size())) << c.name;
    }
}

TEST(FrameStatsTest, MeasuresEveryFrameTheEngineSteps) {
    engine::Engine::Reset();
    FrameStats::Install();
    FrameStats::Install();  // once is enough
    FrameStats::Take();
    engine::HeadlessDriver(0.02f).RunFrames(5);
    const FrameStatsWindow window = FrameStats::Take();
    EXPECT_EQ(window.frames, 5);
    EXPECT_NEAR(window.framesPerSecond(), 50, 1e-3);
    EXPECT_GE(window.updateMs(), 0);
    EXPECT_GE(window.renderMs(), 0);
    EXPECT_EQ(FrameStats::countsAllocations(), engine::HeapAllocations::Available());
    EXPECT_EQ(FrameStats::Take().frames, 0);  // taken: a fresh window
    engine::Engine::Reset();
}

}  // namespace
