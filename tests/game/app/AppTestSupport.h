/*
 * Resets the engine before and after each test, and lets derived fixtures register a scene with a
 * build callback, load it beside the others and step frames of a fixed length by hand.
 */
#pragma once
// A clean engine with scenes built by the test.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace app_test {

constexpr float kFrame = 1.0f / 60.0f;

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    static engine::Scene* LoadScene(const std::string& name,
                                    std::function<void(engine::Scene&)> build = {}) {
        engine::SceneManager::Register(name, "Scenes/" + name, std::move(build));
        engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
        // The load is only requested above; this step carries it out, so the lookup by name comes
        // after it.
        engine::Engine::Step(kFrame);
        return engine::SceneManager::GetSceneByName(name);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kFrame);
    }
};

}  // namespace app_test
