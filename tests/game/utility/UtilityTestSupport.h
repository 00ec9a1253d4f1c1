#pragma once
// A clean engine with timers installed and one live scene, stepped in frames of 1/64 s so the
// game clock lands exactly on whole seconds.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/timer/Timer.h"

namespace utility_test {

constexpr float kFrame = 1.0f / 64;

class UtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::TimerSystem::Install();
        engine::Time::SetFixedDeltaTime(kFrame);
        engine::SceneManager::Register("Utility", "Utility", {});
        engine::SceneManager::LoadScene("Utility");
        engine::Engine::Step(kFrame);
        scene = engine::SceneManager::GetSceneByName("Utility");
    }
    void TearDown() override { engine::Engine::Reset(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kFrame);
    }
    // Steps until the game clock reads `seconds` (a multiple of the frame).
    static void Until(double seconds) {
        while (engine::Time::time() < seconds - 1e-9) engine::Engine::Step(kFrame);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace utility_test
