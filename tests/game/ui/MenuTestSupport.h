#pragma once
// The manager scene's real HUD and end-of-level panels over a bare hub (its bus, no managers),
// frames through the real frame loop, and helpers to raise and hear bus events.
//
//   class MyTest : public menu_test::MenuTest {};
//   Raise(EventTypes::LevelFail);
//   RunUntil([&] { return Shown(menus->FailPanel()); }, 5);

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/timer/Timer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiInspector.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/MenuManager.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/game/ui/HubSceneSupport.h"

namespace menu_test {

using engine::ui::test::kFrame;
using Zavo::Managers::MainManager;
using Zavo::Managers::Events::Callback;
using Zavo::Managers::Events::EventArgs;
using Zavo::Managers::Menu::PanelManager;

constexpr float kFailDelay = 1.5f;
constexpr float kSuccessDelay = 0.75f;

class MenuTest : public engine::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Boot();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::ui::SafeArea::SetInsets({});
        UiTest::TearDown();
        MainManager::ResetStartupForTests();
    }

    // A fresh manager scene with the HUD, a moment after its start-up.
    void Boot() {
        heard.clear();
        heardAt.clear();
        engine::TimerSystem::Install();
        settings.failPanelAppearTime = kFailDelay;
        settings.successPanelAppearTime = kSuccessDelay;
        ui_test::LoadHubScene(settings, hub, [this](engine::Scene& s) { menus = BuildHud(s); });
        Frames(1);
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->EventManager(), nullptr);
        ASSERT_NE(menus, nullptr);
        hub->SetMenuManager(menus);
        menus->Initialize();  // the hub's start-up may have done it already
        ASSERT_TRUE(menus->initialized());
        RunSeconds(0.5);
        ASSERT_FALSE(Active(menus->LoadingPanel()));
    }
    void Reboot() {
        TearDown();
        SetUp();
    }

    void Raise(EventTypes type, EventArgs* args = nullptr) {
        hub->EventManager()->InvokeEvent(type, args);
    }
    // Records every raise of `type` from now on, after the handlers registered so far.
    void Listen(EventTypes type) {
        hub->EventManager()->Register(
            type, Callback<EventArgs>::Keyed(this, "Heard", [this, type](EventArgs*) {
                heard.push_back(type);
                heardAt.push_back(engine::Time::time());
            }));
    }

    static void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        Frames(frames);
    }
    // Frames until `done` (at most `seconds` of unscaled time); whether it came.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::unscaledTime() + seconds;
        while (!done()) {
            if (engine::Time::unscaledTime() > end) return false;
            Frames(1);
        }
        return true;
    }

    static bool Active(const PanelManager* panel) { return panel && panel->node()->activeSelf(); }
    // Active, fully opaque and taking touches.
    static bool Shown(const PanelManager* panel) {
        if (!Active(panel)) return false;
        const engine::ui::CanvasGroup* group = panel->panelCanvasGroup();
        return group && group->alpha() >= 1 && group->interactable() && group->blocksRaycasts();
    }
    engine::Node* SettingsButton() const { return menus->GamePanel()->settingsButton.Get(); }

    EditorGameSettings settings;
    MainManager* hub = nullptr;
    MenuManager* menus = nullptr;
    std::vector<EventTypes> heard;
    std::vector<double> heardAt;  // game time
};

}  // namespace menu_test
