// The scene camera and the camera math must see the same screen.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/CameraMath.h"

namespace engine::test {
namespace {

// Gives a Camera component and a CameraProjection the same transform, lens and screen size, then
// compares their results in both directions: world to screen, and screen to ray or world point.
// The rotation turns about all three axes, so an error in the order of turns would show.
TEST(CameraAgreementTest, TheCameraComponentMatchesTheCameraMath) {
    Engine::Reset();
    SceneManager::Register("CameraMath", "CameraMath", {});
    SceneManager::LoadScene("CameraMath");
    Engine::Step(1 / 60.f);
    // Must equal the size handed to CameraProjection below, or the two would map to different
    // pixels.
    Screen::SetSize(1080, 1920);
    Node* node = SceneManager::GetSceneAt(0)->CreateNode("Camera");
    node->SetPosition({2, 7, -9});
    node->SetRotation(Quat::Euler({35, -20, 5}));
    auto* camera = node->AddComponent<Camera>();
    camera->fieldOfView = 55;

    CameraProjection math(node->localToWorldMatrix(),
                          CameraLens{camera->fieldOfView, camera->nearClipPlane,
                                     camera->farClipPlane},
                          {1080, 1920});
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-4, 0, 6}}) {
        EXPECT_LT(Distance(camera->WorldToScreenPoint(p), math.WorldToScreenPoint(p)), 1e-2f);
    }
    // A corner, the exact centre of 1080 x 1920, and a point off both axes.
    for (Vec2 s : {Vec2{0, 0}, Vec2{540, 960}, Vec2{1000, 1800}}) {
        Ray a = camera->ScreenPointToRay(s), b = math.ScreenPointToRay(s);
        EXPECT_LT(Distance(a.origin, b.origin), 1e-4f);
        EXPECT_LT(Distance(a.direction, b.direction), 1e-4f);
        Vec3 sp{s.x, s.y, 8};
        EXPECT_LT(Distance(camera->ScreenToWorldPoint(sp), math.ScreenToWorldPoint(sp)), 1e-3f);
    }
    // The engine is driven through static calls, so its state would otherwise outlast this test.
    Engine::Reset();
}

}  // namespace
}  // namespace engine::test
