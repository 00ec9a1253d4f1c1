/*
 * Boots the game headless on a small generated level file, steps it by hand and keeps bus raises
 * as plain values that a test can compare afterwards. The fixture's SetUp writes the level,
 * prepares the game, steps until a main camera exists and then fetches the manager hub, through
 * which events are raised and the coin counter is found. The log attaches itself to the bus
 * through a static hook for as long as it lives, so a test creates it before the raises it wants
 * to see. TearDown resets the engine state that is shared between tests.
 */
#pragma once
// The real game booted on a small level that does not end by itself, with a log of the bus
// events the reward raises, stamped with game time. The frame time is fixed, so every step lands
// on the same frame in every run.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/automation/GameLaunch.h"
#include "game/content/ManagerScene.h"
#include "game/economy/Currency.h"
#include "game/economy/CurrencyUI.h"
#include "game/events/EventManager.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HudSpace.h"
#include "game/ui/MenuManager.h"

namespace reward_test {

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::CurrencyArgs;
using Zavo::Managers::Events::EventArgs;
using Zavo::Managers::Events::EventManager;
using Zavo::Managers::Events::FloatArgs;

// Payload values are copied out, so an entry stays readable after the raise. Fields whose payload
// type did not match keep their defaults: a raise without args leaves value 0 and currencyId -1,
// which differs from the real currency id 0.
struct Raised {
    EventTypes type;
    double time;                      // game time
    float value = 0;                  // FloatArgs
    int currencyId = -1, amount = 0;  // CurrencyArgs
    bool addIncrementally = false;
};

// Every bus raise of the watched types while it lives.
class RaisedLog {
public:
    explicit RaisedLog(std::vector<EventTypes> watched) : watched_(std::move(watched)) {
        EventManager::SetRaiseHook(&RaisedLog::Hear, this);
    }
    // Clears the hook without checking who set it, so logs should follow one another rather than
    // overlap.
    ~RaisedLog() { EventManager::SetRaiseHook(nullptr, nullptr); }
    // The hook holds this object's address, and a copy's destructor would silence the original.
    RaisedLog(const RaisedLog&) = delete;
    RaisedLog& operator=(const RaisedLog&) = delete;

    std::vector<Raised> Of(EventTypes type) const {
        std::vector<Raised> out;
        for (const Raised& r : all_)
            if (r.type == type) out.push_back(r);
        return out;
    }

private:
    static void Hear(void* self, EventTypes type, const EventArgs* args) {
        auto* log = static_cast<RaisedLog*>(self);
        bool watched = false;
        for (EventTypes w : log->watched_) watched = watched || w == type;
        if (!watched) return;
        Raised r{type, engine::Time::time()};
        // The casts give null for null args as well as for another payload type, so a raise
        // without payload is still recorded.
        if (const auto* f = dynamic_cast<const FloatArgs*>(args)) r.value = f->value;
        if (const auto* c = dynamic_cast<const CurrencyArgs*>(args)) {
            r.currencyId = c->currencyId;
            r.amount = c->changeAmount;
            r.addIncrementally = c->addIncrementally;
        }
        log->all_.push_back(r);
    }

    std::vector<EventTypes> watched_;
    std::vector<Raised> all_;
};

class RewardTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    // A failed ASSERT returns from this function only, so a derived SetUp must check
    // HasFatalFailure() before it uses hub.
    void SetUp() override {
        const auto dir = std::filesystem::temp_directory_path() / "ringmerge-reward";
        std::filesystem::create_directories(dir);
        const auto file = dir / "one-stage.json";
        // One pillar of three red rings beside an empty one: nothing ends unless the test says.
        std::ofstream(file)
            << R"({"LevelStartInfos": [{"SpawnInfos": [)"
               R"({"SpawnPosition": [-0.9, 0, 0], "PillorLimit": 3, )"
               R"("ObjectTypes": ["RedObject", "RedObject", "RedObject"]},)"
               R"({"SpawnPosition": [0.9, 0, 0], "PillorLimit": 3, "ObjectTypes": []}]}]})";
        automation::AutomationOptions options;
        options.headless = true;
        options.levelFile = file.string();
        ASSERT_TRUE(automation::PrepareGame(options, /*windowed=*/false, content, stderr));
        engine::SceneManager::LoadScene(kEmptySceneName, engine::LoadSceneMode::Single);
        // Zero-length steps let the scene load; the limit of 120 turns a failed load into a failed
        // assertion instead of an endless loop.
        for (int i = 0; i < 120 && !engine::Camera::main(); ++i) engine::Engine::Step(0);
        ASSERT_NE(engine::Camera::main(), nullptr) << "the level scene did not load";
        Run(0.6);  // the HUD fades in and lays out
        hub = MainManager::Instance();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->MenuManager(), nullptr);
        ASSERT_FALSE(hub->MenuManager()->GamePanel()->currencyPanels.empty());
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::Engine::Quit();
        engine::SceneManager::Reset();
        engine::Engine::Reset();
        HudSpace::Clear();
    }

    static void Run(double seconds, float dt = kDt) {
        // Rounded because kDt as a float is slightly above 1/60: 0.6 / kDt is just under 36, and
        // plain truncation would run 35 frames.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) engine::Engine::Step(dt);
    }
    void Raise(EventTypes type) { hub->EventManager()->InvokeEvent(type); }
    // The first panel exists because SetUp asserts that the list is not empty.
    Zavo::Managers::CurrencyUI& Counter() const {
        return *hub->MenuManager()->GamePanel()->currencyPanels[0].Get();
    }
    static int StoredCoins() { return GamePrefs::Store().GetInt(Currency::PrefKey(0), 0); }
    static engine::Vec2 ScreenCentre(const engine::ui::RectTransform& rect) {
        return rect.localToScreen().Apply(rect.rect().center());
    }

    GameContent content;
    MainManager* hub = nullptr;
};

}  // namespace reward_test
