/*
 * Casts rays into a live scene and checks what physics and the camera report about them. The
 * fixture gives each test a reset engine and one loaded scene; a test hangs colliders or a camera
 * on nodes of that scene and queries straight away, with no further frame step. Expected distances
 * are worked out by hand from the shapes' sizes and places, while the camera test checks that
 * projecting a point and casting back through it agree.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

class RaycastTest : public ::testing::Test {
protected:
    // The scene has to be registered before it can be loaded by name, and one frame is stepped
    // before it is fetched so that the load has taken effect. The reset clears engine state left
    // by an earlier test.
    void SetUp() override {
        Engine::Reset();
        SceneManager::Register("Physics", "Physics", {});
        SceneManager::LoadScene("Physics");
        Engine::Step(1 / 60.f);
        scene = SceneManager::GetSceneAt(0);
    }
    void TearDown() override { Engine::Reset(); }

    // Places the node and sets its layer before adding the component. The returned pointer is for
    // adjusting the component's own fields; the tests never delete it.
    template <class T>
    T* Add(const char* name, Vec3 position, int layer = 0) {
        Node* n = scene->CreateNode(name);
        n->SetLocalPosition(position);
        n->SetLayer(layer);
        return n->AddComponent<T>();
    }
    Scene* scene = nullptr;
};

TEST_F(RaycastTest, ShapesReportDistancePointAndNormal) {
    auto* box = Add<BoxCollider>("Box", {0, 0, 10});
    box->size = {2, 2, 2};
    auto* sphere = Add<SphereCollider>("Sphere", {5, 0, 10});
    sphere->radius = 1;
    auto* capsule = Add<CapsuleCollider>("Capsule", {-5, 0, 10});
    capsule->radius = 0.5f;
    capsule->height = 4;  // caps at y = +-1.5 around the body

    struct Case {
        const char* what;
        Ray ray;
        const char* expectNode;  // nullptr: no hit
        float distance;
        Vec3 normal;
    };
    // Distances follow from the sizes above: the box spans z 9 to 11, so a ray from z = 0 meets it
    // after 9. The capsule's top is at y = 1.5 + 0.5 = 2, which a ray from y = 10 reaches after 8.
    // At x = -5.6 a ray passes 0.6 from the capsule's axis, outside its radius of 0.5.
    const Case cases[] = {
        {"box front face", {{0, 0, 0}, {0, 0, 1}}, "Box", 9, {0, 0, -1}},
        {"box from above", {{0, 10, 10}, {0, -1, 0}}, "Box", 9, {0, 1, 0}},
        {"sphere", {{5, 0, 0}, {0, 0, 1}}, "Sphere", 9, {0, 0, -1}},
        {"capsule body", {{-5, 0, 0}, {0, 0, 1}}, "Capsule", 9.5f, {0, 0, -1}},
        {"capsule top cap", {{-5, 10, 10}, {0, -1, 0}}, "Capsule", 8, {0, 1, 0}},
        {"capsule beside the body", {{-5.6f, 0, 0}, {0, 0, 1}}, nullptr, 0, {}},
        {"miss", {{0, 5, 0}, {0, 0, 1}}, nullptr, 0, {}},
        {"pointing away", {{0, 0, 0}, {0, 0, -1}}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::Raycast(c.ray, 1000, LayerMask::All(), hit);
        // Stops the test on a wrong result, so the checks below read the hit only after a real
        // one.
        ASSERT_EQ(found, c.expectNode != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.node->name(), c.expectNode);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        EXPECT_LT(Distance(hit.point, c.ray.GetPoint(c.distance)), 1e-4);
        EXPECT_LT(Distance(hit.normal, c.normal), 1e-4);
    }
}

TEST_F(RaycastTest, FollowsTheNodesRotationAndScale) {
    auto* capsule = Add<CapsuleCollider>("Lying", {0, 0, 10});
    capsule->radius = 0.5f;
    capsule->height = 4;
    capsule->node()->SetLocalEulerAngles({0, 0, 90});  // now along x
    capsule->node()->SetLocalScale({2, 2, 2});          // radius 1, reaches x = +-4
    RaycastHit hit;
    // x = 2.5 is within the straight part, which ends at 3, so the surface is one radius before z
    // = 10.
    ASSERT_TRUE(Physics::Raycast({{2.5f, 0, 0}, {0, 0, 1}}, 1000, LayerMask::All(), hit));
    EXPECT_NEAR(hit.distance, 9, 1e-3) << "body of radius 1";
    // x = 3.5 is 0.5 past the cap's centre, so the surface lies sqrt(1 - 0.25) before z = 10.
    ASSERT_TRUE(Physics::Raycast({{3.5f, 0, 0}, {0, 0, 1}}, 1000, LayerMask::All(), hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(0.75f), 1e-3) << "end cap of radius 1 centred at x = 3";
    EXPECT_FALSE(Physics::Raycast({{4.5f, 0, 0}, {0, 0, 1}}, 1000, LayerMask::All(), hit));
}

TEST_F(RaycastTest, NearestHitWithinDistanceOnMaskedLayersOfActiveNodes) {
    auto* nearBox = Add<BoxCollider>("Near", {0, 0, 5}, 3);
    Add<BoxCollider>("Far", {0, 0, 10}, 0);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(ray, 1000, LayerMask::All(), hit));
    EXPECT_EQ(hit.node->name(), "Near");
    ASSERT_TRUE(Physics::Raycast(ray, 1000, LayerMask::Of(0), hit));
    EXPECT_EQ(hit.node->name(), "Far");
    EXPECT_FALSE(Physics::Raycast(ray, 4, LayerMask::All(), hit)) << "beyond max distance";

    nearBox->node()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, 1000, LayerMask::All(), hit));
    EXPECT_EQ(hit.node->name(), "Far");
    // The node is made active again first, so that only the disabled collider can hide the box in
    // the next cast.
    nearBox->node()->SetActive(true);
    nearBox->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, 1000, LayerMask::All(), hit));
    EXPECT_EQ(hit.node->name(), "Far");
    EXPECT_EQ(hit.node->tag(), "Untagged");
}

TEST_F(RaycastTest, CameraRaysAndScreenPointsAgree) {
    Screen::SetSize(1080, 1920);
    Node* camNode = scene->CreateNode("Camera");
    camNode->SetTag("MainCamera");
    camNode->SetLocalPosition({0, 8, -10});
    // From (0, 8, -10) this direction points at the world origin, which must therefore land in the
    // middle of the 1080 x 1920 screen.
    camNode->SetLocalRotation(Quat::LookRotation(Vec3{0, -8, 10}));
    auto* cam = camNode->AddComponent<Camera>();
    cam->fieldOfView = 50;
    ASSERT_EQ(Camera::main(), cam);

    Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540, 0.01);
    EXPECT_NEAR(centre.y, 960, 0.01);
    EXPECT_NEAR(centre.z, std::sqrt(8.f * 8 + 10 * 10), 1e-3);

    for (Vec3 p : {Vec3{1, 0, 2}, Vec3{-2, 1, 0}, Vec3{0.5f, -0.5f, 3}}) {
        Vec3 s = cam->WorldToScreenPoint(p);
        Ray r = cam->ScreenPointToRay({s.x, s.y});
        Vec3 toPoint = (p - r.origin).Normalized();
        EXPECT_LT(Distance(toPoint, r.direction), 1e-4) << "ray through the projected point";
        // s.z carries the depth from the projection; without it the screen position would only fix
        // a ray, not the point p.
        EXPECT_LT(Distance(cam->ScreenToWorldPoint(s), p), 1e-3);
    }
    // A higher world point lands higher on screen (origin bottom-left).
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, centre.y);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, centre.x);

    camNode->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace engine
