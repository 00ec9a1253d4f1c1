/*
 * Checks the camera rig that chases one of several anchors, turns towards a look-at node and can
 * shake. Rig builds a camera node with its anchors, SetCameraMode picks the anchor by index, and
 * stepping frames of 1/64 s lets the rig move. Since the frame length is a binary fraction, shake
 * times can be compared as exact frame counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "game/camera/ChaseCam.h"

namespace camera_test {
namespace {

using engine::Node;
using engine::Vec3;
using Zavo::Utility::ChaseCam;

class ChaseCamTest : public CameraTest {
protected:
    // A rig at `at` with the given anchors; no opening shake unless asked for.
    ChaseCam* Rig(Vec3 at, std::vector<Node*> anchors, float shake = 0) {
        // The fields are set before any frame is stepped, so the rig already has its anchors and
        // shake time when it first updates. The scene owns the node and its components; the
        // returned pointer is for use within the test.
        Node* n = Place("Camera", at);
        n->AddComponent<engine::Camera>();
        auto* rig = n->AddComponent<ChaseCam>();
        for (Node* a : anchors) rig->moveTo.emplace_back(a);
        rig->shakeDuration = shake;
        return rig;
    }
    // Frames until the shake has run down, at most `limit`.
    static int ShakingFrames(const ChaseCam& rig, int limit = 1000) {
        // The limit ends the loop even if a shake does not run down, so such a case fails on its
        // count instead of hanging.
        int frames = 0;
        while (rig.IsShaking() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(ChaseCamTest, FinishPutsTheCurrentAnchorAtItsFinishPlace) {
    Node* holder = Place("Holder", {10, 2, 3});
    Node* first = holder->CreateChild("First");
    Node* second = holder->CreateChild("Second");
    first->SetLocalPosition({1, 1, 1});
    second->SetLocalPosition({2, 2, 2});
    ChaseCam* rig = Rig({}, {first, second});
    rig->SetCameraMode(1);
    rig->Finish();
    // The finish place is a local position. The holder is at (10, 2, 3) without rotation, so (-6,
    // 0, 0) in its space is (4, 2, 3) in the world. The first anchor is not the current mode and
    // must stay where it was.
    EXPECT_EQ(second->localPosition(), (Vec3{-6, 0, 0}));  // in its parent's space
    EXPECT_EQ(second->position(), (Vec3{4, 2, 3}));
    EXPECT_EQ(first->localPosition(), (Vec3{1, 1, 1}));
}

TEST_F(ChaseCamTest, OnlyValidModesAreTaken) {
    ChaseCam* rig = Rig({}, {Place("A", {}), Place("B", {}), Place("C", {})});
    struct Case {
        int asked, expected;
    };
    // The rows depend on their order, because one rig keeps its mode between them. With three
    // anchors, 0 to 2 are valid: 3 and -1 leave the earlier 2 in place, and 99 leaves the 0 set
    // just before it.
    const Case cases[] = {{2, 2}, {3, 2}, {-1, 2}, {0, 0}, {99, 0}, {1, 1}};
    for (const Case& c : cases) {
        rig->SetCameraMode(c.asked);
        EXPECT_EQ(rig->CameraMode(), c.expected) << "asked " << c.asked;
    }
}

TEST_F(ChaseCamTest, GlidesToTheNewAnchorWithoutOvershootAndLooksAtTheTarget) {
    Node* target = Place("Board", {0, 0, 10});
    ChaseCam* rig = Rig({0, 5, 0}, {Place("Near", {0, 5, 0}), Place("Far", {8, 5, 0})});
    rig->lookAt = target;
    engine::Screen::SetSize(1080, 1920);
    rig->SetCameraMode(1);
    float previous = 0;
    for (int i = 0; i < 4 * 64; ++i) {  // four seconds
        Frames(1);
        const float x = rig->node()->position().x;
        // x may not fall from one frame to the next nor pass the anchor at 8; the small tolerances
        // allow for float rounding near the end of the glide.
        EXPECT_GE(x, previous - 1e-5f) << "frame " << i;
        EXPECT_LE(x, 8 + 1e-4f) << "frame " << i;
        previous = x;
    }
    EXPECT_NEAR(previous, 8, 0.01f);
    ExpectLooksAt(*rig->node(), target->position());
    // The camera component sees the target in the middle of the screen.
    const Vec3 onScreen =
        rig->node()->GetComponent<engine::Camera>()->WorldToScreenPoint(target->position());
    // A target straight ahead projects to the middle of the 1080 x 1920 screen set above, which is
    // (540, 960).
    EXPECT_NEAR(onScreen.x, 540, 0.5f);
    EXPECT_NEAR(onScreen.y, 960, 0.5f);
}

TEST_F(ChaseCamTest, WithoutAnchorsItStaysPutButStillLooks) {
    Node* target = Place("Board", {3, 0, 10});
    ChaseCam* rig = Rig({1, 2, 3}, {});
    rig->lookAt = target;
    Frames(30);
    EXPECT_EQ(rig->node()->position(), (Vec3{1, 2, 3}));
    ExpectLooksAt(*rig->node(), target->position());
}

// Compares three rigs that differ only in chase time. DisableRotation raises it from 0.5 to 2, so
// the slowed rig must move just like the one given 2 by hand.
TEST_F(ChaseCamTest, DisableRotationChasesFourTimesSlowerUntilEnabledAgain) {
    Node* anchor = Place("Anchor", {10, 0, 0});
    ChaseCam* slowed = Rig({}, {anchor});
    ChaseCam* authoredSlow = Rig({}, {anchor});
    authoredSlow->chaseTime = 2;
    ChaseCam* normal = Rig({}, {anchor});
    slowed->DisableRotation();
    EXPECT_FLOAT_EQ(slowed->chaseTime, 2);
    Frames(32);
    // Exact equality is right here, since both rigs run the same arithmetic from the same start
    // for the same 32 frames.
    EXPECT_EQ(slowed->node()->position(), authoredSlow->node()->position());
    EXPECT_LT(slowed->node()->position().x, normal->node()->position().x - 1);
    slowed->EnableRotation();
    EXPECT_FLOAT_EQ(slowed->chaseTime, 0.5f);
}

TEST_F(ChaseCamTest, RollsItsUpTowardsTheReferenceNode) {
    Node* target = Place("Board", {0, 0, 10});
    Node* tilt = Place("Tilt", {});
    tilt->SetEulerAngles({0, 0, 90});  // its up points along -x
    ChaseCam* rig = Rig({}, {Place("Anchor", {})});
    rig->lookAt = target;
    rig->rollTo = tilt;
    // The view direction is +Z and the wanted up is -x. They are at right angles, so the rig can
    // meet both in full once five seconds have let the roll settle.
    Frames(5 * 64);
    ExpectLooksAt(*rig->node(), target->position());
    ExpectNear(rig->node()->up(), tilt->up(), 1e-3f);
}

TEST_F(ChaseCamTest, AShakeLastsHalfASecondRunDownByTheDecreaseFactor) {
    struct Case {
        float decreaseFactor;
        int frames;  // of 1/64 s
    };
    // The half second shrinks by frame time times the factor: 0.5 * 64 = 32 frames at factor 1,
    // half as many at 2 and twice as many at 0.5.
    for (const Case& c : {Case{1, 32}, Case{2, 16}, Case{0.5f, 64}}) {
        ChaseCam* rig = Rig({}, {Place("Anchor", {})});
        rig->decreaseFactor = c.decreaseFactor;
        rig->Shake();
        EXPECT_TRUE(rig->IsShaking());
        EXPECT_EQ(ShakingFrames(*rig), c.frames) << "decrease factor " << c.decreaseFactor;
    }
}

TEST_F(ChaseCamTest, AShakeJittersWithinItsAmountAroundTheOffsetFromTheAnchor) {
    Node* holder = Place("Holder", {0, 10, 0});  // the rig's parent: local and world differ
    holder->SetEulerAngles({0, 90, 0});
    Node* anchor = Place("Anchor", {4, 0, 0});
    Node* camera = holder->CreateChild("Camera");
    camera->SetLocalPosition({1, 2, 3});
    auto* rig = camera->AddComponent<ChaseCam>();
    rig->moveTo.emplace_back(anchor);
    rig->shakeDuration = 0;
    Frames(1);
    // Measured in world space after one frame of chasing, just before the shake begins. The parent
    // is moved and turned by 90 degrees, so mixing up local and world positions would show as a
    // large distance below.
    const Vec3 offset = camera->position() - anchor->position();
    rig->Shake();
    EXPECT_NE(rig->ShakeMoveTo(), Vec3{});
    float largest = 0;
    for (int i = 0; i < 32; ++i) {
        // Halfway through, the anchor jumps. The centre of the jitter must move with it while the
        // offset stays the same.
        if (i == 16) anchor->SetPosition({4, 1, -2});  // the shake follows its anchor
        Frames(1);
        const float away = engine::Distance(camera->position(), anchor->position() + offset);
        EXPECT_LE(away, rig->shakeAmount + 1e-4f) << "frame " << i;
        largest = std::max(largest, away);
    }
    EXPECT_GT(largest, 0.1f);  // it did shake
    // 32 frames of 1/64 s make up the half second of the shake, so it is over when the loop ends.
    EXPECT_FALSE(rig->IsShaking());
}

TEST_F(ChaseCamTest, TheOpeningShakeJittersOnTheAnchorThenChases) {
    Node* anchor = Place("Anchor", {5, 5, 5});
    ChaseCam* rig = Rig({}, {anchor}, /*shake=*/0.5f);
    // Half a second is 32 frames; one more lets the rig leave the shake. Here the jitter is
    // centred on the anchor itself, unlike a later Shake, which keeps the distance the rig had
    // from its anchor.
    for (int i = 0; i < 33; ++i) {
        Frames(1);
        if (rig->IsShaking()) {
            EXPECT_LE(engine::Distance(rig->node()->position(), anchor->position()), 0.7f + 1e-4f)
                << "frame " << i;
        }
    }
    EXPECT_FALSE(rig->IsShaking());
    // With the shake over, the rig still has to close what distance the jitter left, so it gets
    // four seconds to settle.
    Frames(4 * 64);
    ExpectNear(rig->node()->position(), anchor->position(), 0.01f);
}

}  // namespace
}  // namespace camera_test
