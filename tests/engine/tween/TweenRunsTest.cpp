// Plain value tweens are stepped in runs: neighbours sharing a setter type and an ease are computed
// and written in one loop, and which tweens are plain is remembered between steps. These cases pin
// down that a run computes what each tween's own curve gives, and that a tween changed after it
// began stepping leaves the run from the next step on.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

TEST_F(TweenTest, NeighbouringTweensOfMixedEasesAndSetterKindsEachFollowTheirOwnCurve) {
    const std::array<Ease, 5> eases{Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::InQuad,
                                    Ease::OutBack};
    constexpr int kCount = 40;
    std::vector<float> values(kCount, -1);
    std::vector<double> doubles(kCount, -1);
    for (int i = 0; i < kCount; ++i) {
        const Ease ease = eases[static_cast<size_t>(i) % eases.size()];
        // Two kinds of setter, changing every third tween, so runs break on either.
        if ((i / 3) % 2)
            Tween::Value(0, 10, 1, [&values, i](float v) { values[i] = v; }).SetEase(ease);
        else
            Tween::Value(0, 10, 1, [&doubles, &values, i](float v) {
                doubles[i] = v;
                values[i] = v;
            }).SetEase(ease, 2.0f);
    }
    Run(0.25f);
    for (int i = 0; i < kCount; ++i) {
        const Ease ease = eases[static_cast<size_t>(i) % eases.size()];
        const EaseParams params{(i / 3) % 2 ? EaseParams{}.overshoot : 2.0f, 2.0f, 0};
        EXPECT_NEAR(values[i], 10 * Evaluate(ease, 0.25f, params), 1e-4f)
            << "tween " << i << " " << EaseName(ease);
    }
}

struct LateChange {
    const char* what;
    std::function<void(Tween&, int& updates)> change;
    float expected;  // its value at 0.6 s, changed at 0.2 s (a linear tween to 7 reads 4.2)
    bool updated;    // a per-step callback ran
    bool active;
};

TEST_F(TweenTest, ATweenChangedAfterItBeganSteppingLeavesTheRunFromTheNextStep) {
    auto* owner = new FakeGroup;
    const LateChange cases[] = {
        {"snapping", [](Tween& t, int&) { t.SetSnapping(true); }, 4, false, true},
        {"per-step callback", [](Tween& t, int& n) { t.OnUpdate([&n] { ++n; }); }, 4.2f, true,
         true},
        {"ease", [](Tween& t, int&) { t.SetEase(Ease::InQuad); }, 7 * 0.36f, false, true},
        {"link to a destroyed owner",
         [owner](Tween& t, int&) {
             t.SetLink(owner);
             delete owner;
         },
         1.4f, false, false},  // ends silently where it was
    };
    for (const LateChange& c : cases) {
        SCOPED_TRACE(c.what);
        TweenSystem::Clear();
        // Neighbours on both sides keep the tween inside a run until it changes.
        std::array<float, 3> values{};
        std::array<Tween, 3> tweens;
        for (size_t i = 0; i < 3; ++i)
            tweens[i] = Tween::Value(0, 7, 1, [&values, i](float v) {
                            values[i] = v;
                        }).SetEase(Ease::Linear);
        Run(0.2f);
        ASSERT_NEAR(values[1], 1.4f, 1e-4f);
        int updates = 0;
        c.change(tweens[1], updates);
        Run(0.4f);
        EXPECT_NEAR(values[0], 4.2f, 1e-4f);
        EXPECT_NEAR(values[2], 4.2f, 1e-4f);
        EXPECT_NEAR(values[1], c.expected, 1e-4f);
        EXPECT_EQ(updates > 0, c.updated);
        EXPECT_EQ(tweens[1].IsActive(), c.active);
    }
}

TEST_F(TweenTest, SettersSmallOrLargeAreCalledWithTheirCapturesAndReleasedWhenTheTweenEnds) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    std::array<float, 16> big{};  // too large to be kept in place
    float smallSeen = -1, bigSeen = -1;
    Tween::Value(0, 1, 0.5f, [token, &smallSeen](float v) {
        smallSeen = v + static_cast<float>(*token);
    }).SetEase(Ease::Linear);
    Tween::Value(0, 1, 0.5f, [token, big, &bigSeen](float v) {
        bigSeen = v + big[15];
    }).SetEase(Ease::Linear);
    token.reset();
    Run(0.25f);
    EXPECT_NEAR(smallSeen, 0.5f, 1e-4f);
    EXPECT_NEAR(bigSeen, 0.5f, 1e-4f);
    EXPECT_FALSE(watch.expired());
    Run(0.25f);
    EXPECT_FLOAT_EQ(smallSeen, 1);
    EXPECT_FLOAT_EQ(bigSeen, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(TweenSystem::activeCount(), 0u);
}

}  // namespace
}  // namespace engine::test
