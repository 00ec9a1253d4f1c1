/*
 * Checks the camera projection, look-at rotation and SmoothDamp against results worked out
 * independently: round trips, angles from trigonometry and a closed-form curve. The projection
 * tests run over a shared table of placements, each turned into a CameraProjection from a world
 * matrix, a lens and a screen size. The SmoothDamp tests carry position and velocity from call to
 * call, since the function updates the velocity it is given and returns the new position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/CameraMath.h"

namespace engine::test {
namespace {

// One camera set-up: fieldOfView is the vertical angle in degrees and screen is width by height in
// pixels.
struct Placement {
    const char* name;
    Vec3 position;
    Quat rotation;
    float fieldOfView;
    Vec2 screen;
};

const Placement kPlacements[] = {
    {"at the origin", {0, 0, 0}, Quat::Identity(), 60, {1080, 1920}},
    {"above the board looking down", {0, 8, -10}, Quat::LookRotation({0, -8, 10}), 50, {1080, 1920}},
    {"rolled and turned, landscape", {3, -2, 5}, Quat::Euler({20, 135, 30}), 75, {1920, 1080}},
    {"narrow lens", {-1, 1, -1}, Quat::Euler({-10, -40, 0}), 20, {800, 600}},
};

// A scaled node must not change what the camera sees.
Mat4 CameraToWorld(const Placement& p) { return Mat4::TRS(p.position, p.rotation, {2, 3, 0.5f}); }

TEST(CameraProjectionTest, ScreenAndWorldRoundTrip) {
    // x and y are pixels and z is the depth in front of the camera, from just past the near plane
    // at 0.3 out to 400.
    const Vec3 pixels[] = {{0, 0, 1}, {100, 1500, 5}, {540, 960, 12}, {1079, 1, 0.5f}, {700, 300, 400}};
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        CameraProjection cam(CameraToWorld(p), CameraLens{p.fieldOfView, 0.3f, 1000}, p.screen);
        for (Vec3 s : pixels) {
            Vec3 world = cam.ScreenToWorldPoint(s);
            Vec3 back = cam.WorldToScreenPoint(world);
            // The tolerance widens with depth because float error grows there: at z = 400 it is
            // 0.01 * (1 + 8) = 0.09 pixels.
            EXPECT_NEAR(back.x, s.x, 1e-2f * (1 + s.z / 50));
            EXPECT_NEAR(back.y, s.y, 1e-2f * (1 + s.z / 50));
            EXPECT_NEAR(back.z, s.z, 1e-3f * (1 + s.z));

            // The pixel's ray passes through that world point.
            Ray ray = cam.ScreenPointToRay({s.x, s.y});
            EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
            EXPECT_LT(Distance(ray.origin, p.position), 1e-5f);
            Vec3 toWorld = (world - ray.origin).Normalized();
            EXPECT_LT(Distance(toWorld, ray.direction), 1e-4f);
        }
    }
}

TEST(CameraProjectionTest, ScreenLayoutFollowsTheCamerasAxes) {
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        CameraProjection cam(CameraToWorld(p), CameraLens{p.fieldOfView, 0.3f, 1000}, p.screen);
        const Vec3 forward = p.rotation * Vec3::Forward();
        const Vec3 up = p.rotation * Vec3::Up();
        const Vec3 right = p.rotation * Vec3::Right();
        const Vec3 ahead = p.position + forward * 10;

        Vec3 centre = cam.WorldToScreenPoint(ahead);
        EXPECT_NEAR(centre.x, p.screen.x / 2, 1e-2f);
        EXPECT_NEAR(centre.y, p.screen.y / 2, 1e-2f);
        EXPECT_NEAR(centre.z, 10, 1e-4f);
        // Origin bottom-left: up on the camera is up on screen, right is right.
        EXPECT_GT(cam.WorldToScreenPoint(ahead + up).y, centre.y + 1);
        EXPECT_GT(cam.WorldToScreenPoint(ahead + right).x, centre.x + 1);

        // The top edge of the screen sits at half the vertical field of view.
        Ray top = cam.ScreenPointToRay({p.screen.x / 2, p.screen.y});
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // hence the clamp.
        float angle = std::acos(std::clamp(Dot(top.direction, forward), -1.0f, 1.0f)) * kRadToDeg;
        EXPECT_NEAR(angle, p.fieldOfView / 2, 1e-2f);
        EXPECT_GT(Dot(top.direction, up), 0);

        // Screen z is a signed depth along forward, so a point behind the camera is told apart by
        // its sign.
        EXPECT_LT(cam.WorldToScreenPoint(p.position - forward * 3).z, 0) << "behind the camera";
    }
}

TEST(CameraProjectionTest, PerspectiveMapsTheClipPlanesToTheDepthRange) {
    // View space looks down -z here, so the near plane is at z = -0.3 and the far one at -1000.
    Mat4 projection = PerspectiveProjection(60, 0.5f, 0.3f, 1000);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, -0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(projection.MultiplyPoint({0, 0, -1000}).z, 1, 1e-4f);
    // The frustum's top edge at depth d is d * tan(fov / 2); its right edge aspect times that.
    float top = 5 * std::tan(30 * kDegToRad);
    // At depth 5 with a 60 degree lens top is about 2.89, and with aspect 0.5 the right edge is at
    // about 1.44.
    EXPECT_NEAR(projection.MultiplyPoint({0, top, -5}).y, 1, 1e-4f);
    EXPECT_NEAR(projection.MultiplyPoint({top * 0.5f, 0, -5}).x, 1, 1e-4f);
}

TEST(LookAtRotationTest, FacesTheTargetWithUpKeptUpright) {
    struct Case {
        Vec3 from, target, up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 5}, {0, 1, 0}},    {{0, 8, -10}, {0, 0, 0}, {0, 1, 0}},
        {{1, 2, 3}, {-4, 0, 9}, {0, 1, 0}},   {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{2, 2, 2}, {3, 3, 2}, {1, 0, 0}},
        {{0, 0, 0}, {0, 10, 0}, {0, 1, 0}},  // straight up: up is undefined, forward still holds
    };
    for (const Case& c : cases) {
        Quat q = LookAtRotation(c.from, c.target, c.up);
        Vec3 forward = q * Vec3::Forward();
        Vec3 up = q * Vec3::Up();
        EXPECT_LT(Distance(forward, (c.target - c.from).Normalized()), 1e-4f);
        EXPECT_NEAR(Dot(forward, up), 0, 1e-4f);
        // Removes the part of up that lies along forward, leaving the closest upright direction.
        // Facing (1,1,0) with up (1,0,0) leaves (0.5,-0.5,0); looking straight up leaves nearly
        // zero, so the comparison is skipped.
        Vec3 wantedUp = c.up - forward * Dot(c.up, forward);
        if (wantedUp.Length() > 1e-3f) {
            EXPECT_LT(Distance(up, wantedUp.Normalized()), 1e-4f);
        }
    }
    // With both points equal there is no direction to face, and the result is the identity.
    EXPECT_EQ(LookAtRotation({1, 1, 1}, {1, 1, 1}), Quat::Identity());
}

TEST(SmoothDampTest, FollowsTheCriticallyDampedCurve) {
    // x(t) = (x0 + (v0 + w x0) t) e^(-w t) with w = 2 / smoothTime, relative to the target.
    struct Case {
        float start, target, velocity, smoothTime, dt;
    };
    const Case cases[] = {
        {0, 10, 0, 0.5f, 1 / 60.f},
        {5, -3, 4, 0.3f, 1 / 30.f},
        {-2, 2, -10, 1.0f, 1 / 120.f},
    };
    for (const Case& c : cases) {
        const float w = 2 / c.smoothTime, x0 = c.start - c.target;
        float x = c.start, v = c.velocity;
        // Runs about two seconds of steps, feeding x and v back in, so error that builds up is
        // caught too.
        for (int i = 1; i <= static_cast<int>(2 / c.dt); ++i) {
            x = SmoothDamp(x, c.target, v, c.smoothTime, kNoSpeedLimit, c.dt);
            float t = i * c.dt;
            float expected = c.target + (x0 + (c.velocity + w * x0) * t) * std::exp(-w * t);
            ASSERT_NEAR(x, expected, 2e-3f * (std::abs(x0) + std::abs(c.velocity))) << "t = " << t;
        }
    }
}

TEST(SmoothDampTest, NeverOvershootsFromRest) {
    // The longest step is four times the smooth time, where a naive integration would overshoot.
    for (float dt : {1 / 240.f, 1 / 60.f, 1 / 10.f, 1.0f}) {
        float x = 0, v = 0;
        for (int i = 0; i * dt < 4; ++i) {
            float next = SmoothDamp(x, 1, v, 0.25f, kNoSpeedLimit, dt);
            ASSERT_GE(next, x) << "dt " << dt;
            ASSERT_LE(next, 1) << "dt " << dt;
            x = next;
        }
        EXPECT_NEAR(x, 1, 1e-4f) << "dt " << dt;
    }
}

TEST(SmoothDampTest, ASpeedLimitCapsTheChase) {
    float x = 0, v = 0;
    float fastest = 0;
    for (int i = 0; i < 600; ++i) {
        float next = SmoothDamp(x, 100, v, 0.5f, 2, 1 / 60.f);
        fastest = std::max(fastest, (next - x) * 60);
        x = next;
    }
    // Whole frames settle a little below the limit (by about omega * dt / 4), never above.
    EXPECT_LE(v, 2);
    EXPECT_GT(v, 1.9f);
    EXPECT_LE(fastest, 2.0f);
    EXPECT_GT(x, 15);

    Vec3 p{}, pv{};
    // The path is diagonal: capping each axis at 2 would allow a speed of 2 * sqrt(3), about 3.46.
    for (int i = 0; i < 600; ++i) p = SmoothDamp(p, {100, 100, 100}, pv, 0.5f, 2, 1 / 60.f);
    EXPECT_LE(pv.Length(), 2) << "the limit is on the speed, not per axis";
    EXPECT_GT(pv.Length(), 1.9f);
}

TEST(SmoothDampTest, Vec3MovesStraightAndMatchesTheFloatStep) {
    const Vec3 target{3, -6, 2};
    Vec3 p{}, pv{};
    float s = 0, sv = 0;
    // The target is 7 units away, so the float version runs from 0 to 7 and gives the distance p
    // should have covered along the straight line.
    const float distance = target.Length();
    for (int i = 0; i < 90; ++i) {
        p = SmoothDamp(p, target, pv, 0.4f, kNoSpeedLimit, 1 / 60.f);
        s = SmoothDamp(s, distance, sv, 0.4f, kNoSpeedLimit, 1 / 60.f);
        ASSERT_LT(Distance(p, target.Normalized() * s), 1e-4f);
    }
}

// A velocity derived as movement over dt would be 0/0 here, so both values are compared exactly.
TEST(SmoothDampTest, AZeroStepChangesNothing) {
    float v = 3;
    EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.5f, kNoSpeedLimit, 0), 1.0f);
    EXPECT_EQ(v, 3);
    Vec3 pv{1, 2, 3};
    EXPECT_EQ(SmoothDamp(Vec3{1, 1, 1}, Vec3{}, pv, 0.5f, kNoSpeedLimit, 0), (Vec3{1, 1, 1}));
    EXPECT_EQ(pv, (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace engine::test
