#pragma once
// Fixture for tween tests: a scene to hold nodes, a clean tween pool, stepping by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine::test {

constexpr float kFrame = 1.0f / 60.0f;

// Stand-ins for the user-interface types: anything with these accessors can be tweened.
struct FakeGroup : Object {
    float a = 1;
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
};
struct FakeImage : Object {
    float fill = 0;
    float fillAmount() const { return fill; }
    void SetFillAmount(float v) { fill = v; }
};
struct FakeRect : Object {
    Vec2 pos;
    Vec2 anchoredPosition() const { return pos; }
    void SetAnchoredPosition(Vec2 v) { pos = v; }
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenSystem::Clear(); }
    void TearDown() override { TweenSystem::Clear(); }

    // Steps whole frames covering `seconds` of both clocks (or of unscaled time only).
    static void Run(float seconds, bool gameTimeStopped = false) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) TweenSystem::Update(gameTimeStopped ? 0 : kFrame, kFrame);
    }

    Scene scene{"Tweens", "Tweens", 0};
    Node* node = scene.CreateNode("Node");
};

inline void ExpectVecNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace engine::test
