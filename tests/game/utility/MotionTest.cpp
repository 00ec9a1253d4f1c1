// The decorative motion components and the frame-rate label.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UtilityTestSupport.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/Text.h"
#include "game/utility/FPSText.h"
#include "game/utility/RotateAnimation.h"
#include "game/utility/SimpleRotator.h"
#include "game/utility/SineMoveAnimation.h"

namespace utility_test {
namespace {

using engine::Quat;
using engine::Vec3;

// Drives the motion components and the frame-rate label frame by frame and checks the rotation,
// position or text at known moments. Until and Frames advance the engine in steps of 1/64 s, which
// floats hold exactly, so a phase such as 0.375 can be worked out by hand; the label test steps by
// 1/60 and 1/30 s instead. SimpleRotator adds a little turn each frame, while the two animations
// derive their pose from the game clock. ExpectSameRotation compares by the angle between two
// rotations, because chained quaternion products carry rounding error.
void ExpectSameRotation(Quat a, Quat b) {
    EXPECT_LT(engine::Angle(a, b), 0.01f);
}

class MotionTest : public UtilityTest {};

TEST_F(MotionTest, SimpleRotatorSpinsAboutItsOwnAxesOnGameTime) {
    engine::Node* n = scene->CreateNode("Spinner");
    n->SetLocalEulerAngles({90, 0, 0});  // its own up axis now lies along the world's -z or +z
    auto* spin = n->AddComponent<Zavo::Utility::SimpleRotator>();
    spin->rotationSpeed = {0, 45, 0};
    Frames(1);  // starts; the first update turns it by one frame
    Frames(127);
    // 128 frames make 2 s, so the turn is 90 degrees. It is multiplied on the right of the
    // starting rotation, which makes it a turn about the node's own axis.
    ExpectSameRotation(n->localRotation(),
                       Quat::Euler({90, 0, 0}) * Quat::Euler({0, 45 * 128 * kFrame, 0}));
    engine::Time::SetTimeScale(0);
    const Quat held = n->localRotation();
    Frames(10);
    EXPECT_EQ(n->localRotation(), held);
}

// A curve that remembers what it was asked, and answers t.
struct Recording {
    std::vector<float> asked;
    // The returned function keeps a pointer to this Recording, so the Recording must stay in place
    // for as long as anything calls the curve.
    Zavo::Utility::Curve Curve() {
        return [this](float t) {
            asked.push_back(t);
            return t;
        };
    }
};

TEST_F(MotionTest, RotateAnimationIsASawtoothOfTheClockShapedByItsCurve) {
    Recording curve;
    engine::Node* n = scene->CreateNode("Swing");
    auto* swing = n->AddComponent<RotateAnimation>();
    swing->speed = 0.5f;
    swing->from = {0, -40, 0};
    swing->to = {0, 40, 0};
    swing->ease = curve.Curve();
    Until(1);
    ASSERT_FALSE(curve.asked.empty());
    // The phase is the fraction of clock times speed: 1 s at 0.5 gives 0.5, halfway from -40 to
    // 40, which is 0 degrees. At 1.5 s it is 0.75, giving 20 degrees, and at 2 s it wraps to 0.
    EXPECT_FLOAT_EQ(curve.asked.back(), 0.5f);
    ExpectSameRotation(n->localRotation(), Quat::Euler({0, 0, 0}));
    Until(1.5);
    ExpectSameRotation(n->localRotation(), Quat::Euler({0, 20, 0}));
    Until(2);
    EXPECT_FLOAT_EQ(curve.asked.back(), 0);  // restarted
    ExpectSameRotation(n->localRotation(), Quat::Euler({0, -40, 0}));
}

TEST_F(MotionTest, RotateAnimationClampsItsCurveAddsTheOffsetAndPausesWhileDisabled) {
    engine::Node* n = scene->CreateNode("Swing");
    auto* swing = n->AddComponent<RotateAnimation>();
    swing->speed = 1;
    // The offset joins clock times speed before the whole part is dropped, so at 1 s the phase is
    // 0.25, not 0.
    swing->offset = 0.25f;
    swing->from = {0, 0, 0};
    swing->to = {0, 0, 80};
    swing->ease = [](float t) { return 3 * t - 1; };  // leaves 0..1 at both ends
    Until(1);                                         // phase 0.25: curve -0.25, held at 0
    ExpectSameRotation(n->localRotation(), Quat::Euler({0, 0, 0}));
    Until(1.5);  // phase 0.75: curve 1.25, held at 1
    ExpectSameRotation(n->localRotation(), Quat::Euler({0, 0, 80}));
    Until(2.125);  // phase 0.375: curve 0.125
    ExpectSameRotation(n->localRotation(), Quat::Euler({0, 0, 10}));
    swing->SetEnabled(false);
    EXPECT_FALSE(swing->updater.IsActive());
    const Quat held = n->localRotation();
    Until(2.5);
    EXPECT_EQ(n->localRotation(), held);
    swing->SetEnabled(true);  // subscribes again
    // The phase comes from the clock and not from time spent enabled, so the pause leaves no lag:
    // 3 + 0.25 is again 0.25.
    Until(3);                 // phase 0.25 again
    ExpectSameRotation(n->localRotation(), Quat::Euler({0, 0, 0}));
}

TEST_F(MotionTest, SineMoveAnimationGoesThereAndBackOnceAPeriodAndStopsForGoodWhenDisabled) {
    engine::Node* n = scene->CreateNode("Bob");
    auto* bob = n->AddComponent<SineMoveAnimation>();
    bob->speed = 1;
    bob->startPos = {0, 0, 0};
    bob->endPos = {0, 2, 4};
    struct Stop {
        double clock;
        Vec3 at;
    };
    // At speed 1 the way out takes one second and the way back another. 1.5 s is halfway back, and
    // 2.25 s is a quarter of the way out again, hence 0.5 of 2 and 1 of 4.
    for (const Stop& s : {Stop{1, {0, 2, 4}}, Stop{1.5, {0, 1, 2}}, Stop{2, {0, 0, 0}},
                          Stop{2.25, {0, 0.5f, 1}}, Stop{3, {0, 2, 4}}}) {
        Until(s.clock);
        EXPECT_EQ(n->localPosition(), s.at) << "at " << s.clock << " s";
    }
    bob->SetEnabled(false);
    bob->SetEnabled(true);  // not renewed
    // A component still running would be back at its start at 4 s, so finding it at the end
    // position proves that it stayed where it was at 3 s.
    Until(4);
    EXPECT_EQ(n->localPosition(), (Vec3{0, 2, 4}));
    EXPECT_FALSE(bob->updater.IsActive());
}

TEST_F(MotionTest, SineMoveAnimationStartsAtItsStartAtClockZero) {
    engine::Node* n = scene->CreateNode("Bob");
    auto* bob = n->AddComponent<SineMoveAnimation>();
    bob->speed = 1;
    bob->endPos = {3, 0, 0};
    bob->ease = [](float t) { return t * t; };
    // Apply takes the clock value directly, so these poses need no frames to be stepped.
    bob->Apply(0);
    EXPECT_EQ(n->localPosition(), (Vec3{0, 0, 0}));
    // The curve squares 0.5 to 0.25, and a quarter of 3 is 0.75.
    bob->Apply(0.5);
    EXPECT_EQ(n->localPosition(), (Vec3{0.75f, 0, 0}));
    bob->Apply(-0.5);  // before the clock started: the same wave
    EXPECT_EQ(n->localPosition(), (Vec3{0.75f, 0, 0}));
}

TEST_F(MotionTest, FPSTextReadsHighAtFirstThenSettlesOnTheFrameRate) {
    engine::Node* n = scene->CreateNode("Fps");
    auto* label = n->AddComponent<engine::ui::Text>();
    auto* fps = n->AddComponent<Zavo::Utility::FPSText>();
    fps->fpsText = label;
    engine::Engine::Step(1 / 60.0f);  // starts and updates: a tenth of the frame time so far
    EXPECT_EQ(label->text(), "600");
    // Each frame closes a tenth of the gap to the real frame time, so after 2000 frames only
    // rounding is left.
    for (int i = 0; i < 2000; ++i) engine::Engine::Step(1 / 60.0f);
    EXPECT_EQ(label->text(), "60");
    engine::Time::SetTimeScale(0);  // paused: still real frames
    for (int i = 0; i < 2000; ++i) engine::Engine::Step(1 / 30.0f);
    EXPECT_EQ(label->text(), "30");
}

TEST(FPSTextShownTest, RoundsUpAndStaysFinite) {
    using Zavo::Utility::FPSText;
    EXPECT_EQ(FPSText::Shown(0), 0);
    EXPECT_EQ(FPSText::Shown(-1), 0);
    EXPECT_EQ(FPSText::Shown(1 / 59.5f), 60);
    // The reciprocal is slightly above 60, so a plain round up would show 61; the rounding has to
    // allow for that much error.
    EXPECT_EQ(FPSText::Shown(0.0166666582f), 60);  // where smoothing settles at 60 fps
    EXPECT_EQ(FPSText::Shown(0.5f), 2);
    // The reciprocal, 1e30, fits no int, so the result is capped at a billion.
    EXPECT_EQ(FPSText::Shown(1e-30f), 1000000000);
}

}  // namespace
}  // namespace utility_test
