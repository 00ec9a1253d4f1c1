/*
 * Checks the ease curves through Evaluate: first the properties shared by the whole enum, then
 * values worked out by hand, then the symmetries between In, Out and InOut curves. Later tests
 * vary the overshoot, amplitude and period parameters, and the last one converts between an Ease
 * and its name. Sweeps over the enum get their list from AllEases, while tests of one family name
 * their curves themselves. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Counts from 0 up to InOutBounce, which relies on the enumerators having consecutive values. A
// curve placed after InOutBounce would be left out of the sweeps until this bound is moved.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
        all.push_back(static_cast<Ease>(i));
    return all;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(EaseName(e));
        // The ends are compared exactly, since a value that only came close to 1 would leave a
        // tween beside its target. Times outside 0 to 1 must give the same end values.
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        // Just inside the ends the curves are continuous with them.
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
        // The tolerance has to be this wide for InCirc: 1 - sqrt(1 - t * t) arrives vertically and
        // is still about 0.014 short of 1 here.
        EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(EaseTest, MidpointsMatchTheirDefinitions) {
    // Evaluate gets no parameters in this test, so this must equal the default overshoot. With it
    // InBack at 0.5 is 2.70158 / 8 - 1.70158 / 4, about -0.088, a dip below the start.
    const float s = 1.70158f;
    // The two OutBounce rows fall on different arcs: 0.2 lies on the first, 7.5625 * 0.04 =
    // 0.3025, and 0.5 on the second, just above its lowest point of 0.75.
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InExpo, 0.5f, 1.0f / 32},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutBack, 0.5f, 1 - (s + 1) / 8 + s / 4},
        {Ease::InBack, 0.5f, (s + 1) / 8 - s / 4},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, InOutCurvesPassTheMiddleAtHalfTime) {
    // The two halves of an in-out curve meet here, so a wrong formula on either side of the switch
    // would show as a jump.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                   Ease::InOutQuint, Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,
                   Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
    }
}

// Each In curve is its Out curve played backwards: In(t) = 1 - Out(1 - t).
TEST(EaseTest, InCurvesMirrorOutCurves) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
        {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
    };
    for (auto [in, out] : pairs) {
        SCOPED_TRACE(EaseName(in));
        // Samples run from 0.05 to 0.95 and so stay off the ends, where clamping could hide a
        // wrong formula.
        for (float t = 0.05f; t < 1; t += 0.1f)
            EXPECT_NEAR(Evaluate(in, t), 1 - Evaluate(out, 1 - t), 1e-5f);
    }
}

// The first half of an in-out curve is the in curve at double speed, halved.
TEST(EaseTest, InOutFirstHalfIsTheInCurveCompressed) {
    // InOutBack and InOutElastic are not listed, so the relation is not claimed for them.
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InOutSine, Ease::InSine},   {Ease::InOutQuad, Ease::InQuad},
        {Ease::InOutCubic, Ease::InCubic}, {Ease::InOutQuart, Ease::InQuart},
        {Ease::InOutQuint, Ease::InQuint}, {Ease::InOutExpo, Ease::InExpo},
        {Ease::InOutCirc, Ease::InCirc},   {Ease::InOutBounce, Ease::InBounce},
    };
    for (auto [inOut, in] : pairs) {
        SCOPED_TRACE(EaseName(inOut));
        for (float t = 0.05f; t < 0.5f; t += 0.1f) {
            EXPECT_NEAR(Evaluate(inOut, t), Evaluate(in, 2 * t) / 2, 1e-5f);
            // The second half is the first turned about the middle. For InOutQuad at t = 0.25 the
            // in curve gives 0.25 / 2 = 0.125, so the value at 0.75 must be 0.875.
            EXPECT_NEAR(Evaluate(inOut, 1 - t), 1 - Evaluate(in, 2 * t) / 2, 1e-5f);
        }
    }
}

TEST(EaseTest, UnsetMeansTheDefaultEase) {
    // Pins the default itself, because tweens that set no ease change their motion when it
    // changes.
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (float t : {0.1f, 0.5f, 0.9f})
        EXPECT_EQ(Evaluate(Ease::Unset, t), Evaluate(kDefaultEase, t));
}

TEST(EaseTest, BackOvershootControlsHowFarItPullsPast) {
    // Without overshoot the out-back curve is the out-cubic one.
    for (float t : {0.2f, 0.5f, 0.8f})
        EXPECT_NEAR(Evaluate(Ease::OutBack, t, {.overshoot = 0}), Evaluate(Ease::OutCubic, t),
                    1e-6f);
    // Returns the highest of about a thousand samples. The crest stands 4s^3 / (27(s + 1)^2) above
    // 1, which is 0.100 for s = 1.70158 and 0.514 for s = 5.
    auto peak = [](float overshoot) {
        float best = 0;
        for (float t = 0; t <= 1; t += 0.001f)
            best = std::fmax(best, Evaluate(Ease::OutBack, t, {.overshoot = overshoot}));
        return best;
    };
    EXPECT_GT(peak(1.70158f), 1.09f);  // the classic 10 % overshoot
    EXPECT_LT(peak(1.70158f), 1.11f);
    EXPECT_GT(peak(5), peak(1.70158f));
}

TEST(EaseTest, ElasticAmplitudeAndPeriodShapeTheWave) {
    auto peak = [](EaseParams p) {
        float best = 0;
        for (float t = 0; t <= 1; t += 0.0005f)
            best = std::fmax(best, Evaluate(Ease::OutElastic, t, p));
        return best;
    };
    EXPECT_GT(peak({.amplitude = 1}), 1.3f);
    EXPECT_GT(peak({.amplitude = 2}), peak({.amplitude = 1}));
    // Amplitudes below 1 cannot meet the ends, so they act as 1.
    EXPECT_FLOAT_EQ(peak({.amplitude = 0.5f}), peak({.amplitude = 1}));
    // With amplitude 1 the out curve first crosses 1 after a quarter period.
    for (float period : {0.3f, 0.6f}) {
        const EaseParams p{.amplitude = 1, .period = period};
        // For period 0.3 this is 0.075, so the curve is sampled at 0.065 and 0.085. The margin of
        // 0.01 keeps rounding from deciding the result.
        const float cross = period / 4;
        EXPECT_LT(Evaluate(Ease::OutElastic, cross - 0.01f, p), 1.0f);
        EXPECT_GT(Evaluate(Ease::OutElastic, cross + 0.01f, p), 1.0f);
    }
}

TEST(EaseTest, NamesRoundTrip) {
    for (Ease e : AllEases()) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed)) << EaseName(e);
        EXPECT_EQ(parsed, e);
    }
    // A failed parse, whether of an unknown name or of null, must leave the output as it was, so a
    // caller can preset a fallback.
    Ease untouched = Ease::InQuad;
    EXPECT_FALSE(ParseEase("OutWobble", untouched));
    EXPECT_FALSE(ParseEase(nullptr, untouched));
    EXPECT_EQ(untouched, Ease::InQuad);
}

}  // namespace
}  // namespace engine
