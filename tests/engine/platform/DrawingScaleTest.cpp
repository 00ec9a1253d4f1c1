#include <gtest/gtest.h>

#include "engine/platform/DrawingScale.h"

namespace engine {
namespace {

constexpr double kTarget = 1.0 / 60;

// Feeds `frames` frames of `interval` seconds; how many of them changed the scale.
int FeedFrames(DrawingScale& scale, int frames, double interval) {
    int changes = 0;
    for (int i = 0; i < frames; ++i) changes += scale.OnFrame(interval, kTarget) ? 1 : 0;
    return changes;
}

// Frames from a start until the first decision.
constexpr int kFirstDecision = DrawingScale::kSettleFrames + DrawingScale::kWindowFrames;

TEST(DrawingScaleTest, StartsAtTheDeviceRatioCappedAtTwo) {
    struct Case {
        float deviceRatio, scale, floor;
        bool multisampled;
    } cases[] = {
        {1.0f, 1.0f, 1.0f, true},    {1.25f, 1.25f, 1.0f, true}, {1.5f, 1.5f, 1.0f, false},
        {2.0f, 2.0f, 1.0f, false},   {3.0f, 2.0f, 1.0f, false},  {4.0f, 2.0f, 1.0f, false},
        {0.75f, 0.75f, 0.75f, true},  // a zoomed-out desktop page: never above its own ratio
        {0.0f, 1.0f, 1.0f, true},     // a browser that reports nothing: one pixel per CSS pixel
    };
    for (const Case& c : cases) {
        DrawingScale scale(c.deviceRatio);
        EXPECT_FLOAT_EQ(scale.scale(), c.scale) << c.deviceRatio;
        EXPECT_FLOAT_EQ(scale.floor(), c.floor) << c.deviceRatio;
        EXPECT_EQ(DrawingScale::WantsMultisampling(c.deviceRatio), c.multisampled) << c.deviceRatio;
    }
}

TEST(DrawingScaleTest, LongFramesStepDownToTheFloorOneStepAtATime) {
    DrawingScale scale(3.0f);
    EXPECT_EQ(FeedFrames(scale, kFirstDecision - 1, 0.05), 0);  // settling, then still counting
    EXPECT_EQ(FeedFrames(scale, 1, 0.05), 1);
    EXPECT_FLOAT_EQ(scale.scale(), 1.75f);
    // Each step settles before the next decision, so the new size is judged by its own frames.
    EXPECT_EQ(FeedFrames(scale, kFirstDecision - 1, 0.05), 0);
    EXPECT_EQ(FeedFrames(scale, 1, 0.05), 1);
    EXPECT_FLOAT_EQ(scale.scale(), 1.5f);
    EXPECT_EQ(FeedFrames(scale, 10 * kFirstDecision, 0.05), 2);
    EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
}

TEST(DrawingScaleTest, FramesOnTimeOrJustLateKeepTheScale) {
    for (double interval : {kTarget, 1.4 * kTarget, 0.0}) {
        DrawingScale scale(2.0f);
        EXPECT_EQ(FeedFrames(scale, 5 * kFirstDecision, interval), 0) << interval;
        EXPECT_FLOAT_EQ(scale.scale(), 2.0f) << interval;
    }
}

TEST(DrawingScaleTest, OneHitchAmongGoodFramesDoesNotStepDown) {
    DrawingScale scale(2.0f);
    FeedFrames(scale, DrawingScale::kSettleFrames, kTarget);
    EXPECT_FALSE(scale.OnFrame(2.0, kTarget));  // a two-second stall counts as four frames' time
    EXPECT_EQ(FeedFrames(scale, DrawingScale::kWindowFrames - 1, kTarget), 0);
    EXPECT_FLOAT_EQ(scale.scale(), 2.0f);
}

TEST(DrawingScaleTest, ARestartForgetsTheFramesBeforeIt) {
    DrawingScale scale(2.0f);
    FeedFrames(scale, kFirstDecision - 1, 0.05);  // one frame short of stepping down
    scale.Restart();                              // the page was hidden or resized
    EXPECT_EQ(FeedFrames(scale, DrawingScale::kSettleFrames, 0.05), 0);
    EXPECT_EQ(FeedFrames(scale, DrawingScale::kWindowFrames, kTarget), 0);
    EXPECT_FLOAT_EQ(scale.scale(), 2.0f);
}

}  // namespace
}  // namespace engine
