/*
 * Checks the follow camera by placing a target and a camera, stepping frames of 1/64 s and reading
 * the camera's position and direction. The goal is the target's position plus the offset, and
 * smoothSpeed is the share of the remaining distance covered per fixed step.
 */
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "game/camera/CameraController.h"

namespace camera_test {
namespace {

using engine::Node;
using engine::Vec3;

class CameraControllerTest : public CameraTest {};

TEST_F(CameraControllerTest, ClosesTheClampedShareOfTheDistanceEachFixedStepAndLooksAtTheTarget) {
    struct Case {
        float smoothSpeed;
        float afterOneStep;  // x, from 0 towards 16
    };
    // The target at (16, 0, 10) plus the offset (0, 5, -10) puts the goal at (16, 5, 0), so only x
    // has to change. A speed of 0.125 covers 16 * 0.125 = 2; 3 is clamped to 1 and arrives at
    // once, -2 is clamped to 0 and stays.
    const Case cases[] = {{0.125f, 2}, {0.5f, 8}, {1, 16}, {3, 16}, {0, 0}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothSpeed);
        Node* target = Place("Target", {16, 0, 10});
        Node* camera = Place("Camera", {0, 5, 0});
        auto* follow = camera->AddComponent<CameraController>();
        follow->target = target;
        follow->offset = {0, 5, -10};
        follow->smoothSpeed = c.smoothSpeed;
        Frames(1);  // starts it: fixed steps begin in the next frame
        ASSERT_EQ(camera->position(), (Vec3{0, 5, 0}));
        Frames(1);
        EXPECT_FLOAT_EQ(camera->position().x, c.afterOneStep);
        EXPECT_FLOAT_EQ(camera->position().y, 5);
        ExpectLooksAt(*camera, target->position());
    }
}

TEST_F(CameraControllerTest, FollowsAMovingTargetAndStopsWithoutOne) {
    Node* target = Place("Target", {0, 0, 0});
    Node* camera = Place("Camera", {0, 0, -3});
    auto* follow = camera->AddComponent<CameraController>();
    follow->target = target;
    follow->offset = {0, 2, -6};
    Frames(200);
    ExpectNear(camera->position(), {0, 2, -6}, 1e-3f);
    target->SetPosition({5, 0, 0});
    Frames(200);
    ExpectNear(camera->position(), {5, 2, -6}, 1e-3f);
    ExpectLooksAt(*camera, target->position());
    engine::Engine::DestroyImmediate(target);
    Frames(10);
    ExpectNear(camera->position(), {5, 2, -6}, 1e-3f);
}

}  // namespace
}  // namespace camera_test
