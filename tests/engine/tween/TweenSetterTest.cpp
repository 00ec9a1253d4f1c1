// Setters of value tweens may end tweens, make tweens (growing the pool) and complete their own
// tween while the step is running; the step must see each change as it happens.
#include <memory>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

TEST_F(TweenTest, ASetterEndingItsOwnTweenIsNotCalledAgainAndItsCapturesAreReleased) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    Tween self;
    int calls = 0;
    self = Tween::Value(0, 1, 5, [&, held](float) {
        ++calls;
        self.Kill();
        EXPECT_FALSE(self.IsActive());
        // The freed slot may be reused at once; the running setter must survive that.
        Tween::Value(0, 1, 5, [](float) {});
    });
    held.reset();
    Run(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(TweenSystem::activeCount(), 1u);
}

TEST_F(TweenTest, ASetterCompletingItsOwnTweenWritesTheEndValueOnce) {
    Tween self;
    std::vector<float> seen;
    int completions = 0;
    self = Tween::Value(0, 10, 5,
                        [&](float v) {
                            seen.push_back(v);
                            if (seen.size() == 3) self.Kill(true);
                        })
               .SetEase(Ease::Linear)
               .OnComplete([&] { ++completions; });
    Run(0.2f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen[3], 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, ASetterThatGrowsThePoolOrEndsOrChangesLaterTweensIsSeenByTheSameStep) {
    // Several chunks of the pool's worth of tweens. In the second step the acting setter ends some
    // of those not yet stepped and changes the curve of others; whichever order the slots come in,
    // an ended one is not stepped again and a changed one is stepped with its new curve.
    constexpr int kCount = 600;
    std::vector<float> values(kCount, -1);
    std::vector<int> calledAt(kCount, 0);
    std::vector<Tween> tweens;
    int clock = 0, actedAt = 0, madeCalls = 0;
    std::vector<int> ended, reshaped;
    Tween::Value(0, 1, 1, [&](float) {
        if (clock == 0 || actedAt) return;
        actedAt = ++clock;
        for (int i = 0; i < kCount; ++i) {
            if (calledAt[i]) continue;
            if (i % 2) {
                tweens[i].SetEase(Ease::InQuad);
                reshaped.push_back(i);
            } else {
                tweens[i].Kill();
                ended.push_back(i);
            }
        }
        for (int i = 0; i < 2000; ++i)  // grows the pool while this setter runs
            Tween::Value(0, 1, 1, [&madeCalls](float) { ++madeCalls; });
    });
    for (int i = 0; i < kCount; ++i)
        tweens.push_back(Tween::Value(0, 1, 1, [&, i](float v) {
                             values[i] = v;
                             if (clock) calledAt[i] = ++clock;
                         }).SetEase(Ease::Linear));
    Run(kFrame);
    clock = 1;
    Run(kFrame);
    ASSERT_TRUE(actedAt);
    ASSERT_FALSE(ended.empty());
    ASSERT_FALSE(reshaped.empty());
    const float p = 2 * kFrame;
    for (int i : ended) {
        EXPECT_EQ(calledAt[i], 0) << i;
        EXPECT_FLOAT_EQ(values[i], kFrame) << i;  // its last write was in the first step
    }
    for (int i : reshaped) {
        EXPECT_GT(calledAt[i], actedAt) << i;
        EXPECT_NEAR(values[i], p * p, 1e-6f) << i;
    }
    for (int i = 0; i < kCount; ++i)
        if (calledAt[i] && calledAt[i] < actedAt) {
            EXPECT_NEAR(values[i], p, 1e-6f) << i;
        }
    EXPECT_EQ(madeCalls, 0);  // made during this step: they step from the next one
    Run(kFrame);
    EXPECT_EQ(madeCalls, 2000);
}

}  // namespace
}  // namespace engine::test
