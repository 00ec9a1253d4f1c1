#pragma once
// A clean engine with one empty scene, stepped in frames of 1/64 s (binary fractions, so shake
// and fixed-step clocks add up exactly) with one fixed step per frame.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace camera_test {

constexpr float kFrame = 1.0f / 64;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Random::Seed(11);
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::SceneManager::Register("Rig", "Rig", {});
        engine::SceneManager::LoadScene("Rig");
        engine::Engine::Step(kFrame);
        scene = engine::SceneManager::GetSceneByName("Rig");
    }
    void TearDown() override { engine::Engine::Reset(); }

    engine::Node* Place(const char* name, engine::Vec3 position) {
        engine::Node* n = scene->CreateNode(name);
        n->SetPosition(position);
        return n;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kFrame);
    }

    engine::Scene* scene = nullptr;
};

inline void ExpectNear(engine::Vec3 a, engine::Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The camera looks down +Z of its node.
inline void ExpectLooksAt(const engine::Node& camera, engine::Vec3 target) {
    const engine::Vec3 toTarget = (target - camera.position()).Normalized();
    ExpectNear(camera.forward(), toTarget, 1e-4f);
}

}  // namespace camera_test
