#pragma once
// Fixture for the input controls: the UI tests' live canvas (with the sprites the controls draw)
// beside a started hub whose bus records every hold event and on-stationary step.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/input/PointerInput.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace input_test {

using Zavo::Managers::MainManager;
using namespace Zavo::Managers::Events;

// What a bus subscriber saw: the event, the payload's values and the payload object itself.
struct Seen {
    std::string what;  // "HoldStart", "Stationary" or "HoldFinish"
    engine::Vec3 axes;
    const Vector3Args* payload = nullptr;
};

inline std::shared_ptr<const engine::ui::Atlas> ControlsAtlas() {
    auto atlas = std::make_shared<engine::ui::Atlas>(*engine::ui::test::MakeTestAtlas());
    for (const char* name : {"circle", "ring"}) {
        engine::ui::Sprite sprite;
        sprite.name = name;
        sprite.rect = {8, 40, 16, 16};
        atlas->sprites_.push_back(sprite);
    }
    return atlas;
}

class InputTest : public engine::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        atlas = ControlsAtlas();
        MainManager::ResetStartupForTests();
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        engine::SceneManager::Register("LevelLoaderScene", "Scenes/LevelLoaderScene",
                                       [](engine::Scene&) {});
    }

    // The hub, started, with the recorder on its bus; `build` adds to the manager scene first.
    MainManager* StartHub(std::function<void(engine::Node* root, MainManager* hub)> build = {}) {
        MainManager* hub = nullptr;
        engine::SceneManager::Register("ManagerScene", "Scenes/ManagerScene",
                                       [&](engine::Scene& s) {
                                           engine::Node* root = s.CreateNode("MainManager");
                                           hub = root->AddComponent<MainManager>();
                                           hub->SetEditorGameSettings(&settings);
                                           if (build) build(root, hub);
                                       });
        engine::SceneManager::LoadScene("ManagerScene", engine::LoadSceneMode::Additive);
        engine::Engine::Step(0);
        EventManager* bus = hub ? hub->EventManager() : nullptr;
        if (!bus) {
            ADD_FAILURE() << "the hub did not start";
            return hub;
        }
        bus->Register(
            EventTypes::OnHoldStart,
            EventAction::Keyed(hub, "start", [this](EventArgs* a) { Record("HoldStart", a); }));
        bus->Register(
            EventTypes::OnHoldFinish,
            EventAction::Keyed(hub, "finish", [this](EventArgs* a) { Record("HoldFinish", a); }));
        bus->RegisterOnStationary(
            EventAction::Keyed(hub, "step", [this](EventArgs* a) { Record("Stationary", a); }));
        // The table's entry of the same name is not the chain: it must stay silent.
        bus->Register(
            EventTypes::OnStationary,
            EventAction::Keyed(hub, "table", [this](EventArgs* a) { Record("Table", a); }));
        return hub;
    }

    void Record(const char* what, EventArgs* args) {
        auto* v = static_cast<Vector3Args*>(args);
        seen.push_back({what, v ? engine::Vec3{v->x, v->y, v->z} : engine::Vec3{}, v});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Seen& s : seen) names.push_back(s.what);
        return names;
    }

    static void Press(engine::Vec2 at) {
        engine::PointerInput::Primary().Press(at.x, at.y);
        Frames(1);
    }
    static void MoveTo(engine::Vec2 at) {
        engine::PointerInput::Primary().Move(at.x, at.y);
        Frames(1);
    }
    static void Release() {
        engine::PointerInput::Primary().Release();
        Frames(1);
    }

    EditorGameSettings settings;
    std::vector<Seen> seen;
};

}  // namespace input_test
