/*
 * Gives each service test a fresh engine, an empty in-memory preference store and a hub that
 * starts on demand. SetUp only registers the scenes; nothing is built until StartHub loads the
 * manager scene and steps one frame. Derived fixtures add to this by overriding BuildManagers or
 * by attaching components after StartHub.
 */
#pragma once
// A clean engine with a manager scene holding the hub, started, and a log collector.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/MemoryStore.h"
#include "engine/timer/Timer.h"
#include "engine/tween/TweenSystem.h"
#include "game/app/EditorGameSettings.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"

namespace services_test {

constexpr float kFrame = 1.0f / 60.0f;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left in the engine before the tween and timer systems are
        // installed into it.
        engine::Engine::Reset();
        engine::TweenSystem::Install();
        engine::TimerSystem::Install();
        Zavo::Managers::MainManager::ResetStartupForTests();
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        // An empty builder, so a request to load this scene succeeds without creating anything.
        engine::SceneManager::Register("LevelLoaderScene", "Scenes/LevelLoaderScene",
                                       [](engine::Scene&) {});
        // The builder runs when the scene is loaded, so managers and hub stay null until StartHub.
        engine::SceneManager::Register(
            "ManagerScene", "Scenes/ManagerScene", [this](engine::Scene& s) {
                managers = s.CreateNode("Managers");
                hub = managers->AddComponent<Zavo::Managers::MainManager>();
                // The hub gets the address of a fixture member, which outlives it because TearDown
                // resets the engine first.
                hub->SetEditorGameSettings(&settings);
                BuildManagers(s);
            });
    }
    void TearDown() override {
        engine::Engine::Reset();
        Zavo::Managers::MainManager::ResetStartupForTests();
    }

    // Fixtures add their managers here; the hub is live once StartHub returns.
    virtual void BuildManagers(engine::Scene&) {}

    void StartHub() {
        engine::SceneManager::LoadScene("ManagerScene", engine::LoadSceneMode::Additive);
        // One frame lets the hub's start-up run, after which its event manager must exist.
        engine::Engine::Step(kFrame);
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->EventManager(), nullptr);
    }

    // Dereferences the hub without a check, so call it only after StartHub.
    Zavo::Managers::Events::EventManager& Bus() { return *hub->EventManager(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kFrame);
    }
    // Whole frames covering `seconds` (rounded to the nearest frame).
    static void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

    EditorGameSettings settings;
    engine::Node* managers = nullptr;
    Zavo::Managers::MainManager* hub = nullptr;
};

// Lines written to the log while it lives.
struct LogLines {
    LogLines()
        : sink([this](engine::LogLevel level, std::string_view line) {
              (level == engine::LogLevel::Error ? errors : other).emplace_back(line);
          }) {}
    std::vector<std::string> errors;
    std::vector<std::string> other;
    // Declared last, so both vectors exist before the first line can arrive and are still there
    // when the sink is removed.
    engine::ScopedLogSink sink;
};

}  // namespace services_test
