/*
 * SetUp builds the hub scene, runs a frame, wires the hub to the fixture's own managers and then
 * initialises the load switch and the settings panel, so a test body starts with a live bus but
 * without the menu scene. LoadMainMenu adds that scene and has to run before a test taps or reads
 * its nodes. Listen appends to the one list heard, so the order across event types can be compared
 * with values made by Plain and WithBool. The lookups see the visible UI only, so a hidden node
 * and a missing one give the same result.
 */
#pragma once
// Fixture for the main menu and the settings panel: a bare hub with its bus, a settings manager,
// the next-load switch and a coin table, the settings panel on a HUD canvas, and the main menu
// scene loaded beside it and initialised the way level progression does. Drawn with the game's
// own atlas; everything heard on the bus is kept in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/timer/Timer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInspector.h"
#include "game/app/EditorGameSettings.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/Callback.h"
#include "game/events/EventArgs.h"
#include "game/events/EventManager.h"
#include "game/gameplay/LevelInitializableCheck.h"
#include "game/levels/SceneLoadCheck.h"
#include "game/levels/SceneNames.h"
#include "game/services/SettingsManager.h"
#include "game/services/TimeManager.h"
#include "game/ui/MainMenuBuilder.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SettingsPanelBuilder.h"
#include "tests/game/ui/HubSceneSupport.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace main_menu_test {

using engine::Node;
using Zavo::Managers::MainManager;
using Zavo::Managers::Events::BoolArgs;
using Zavo::Managers::Events::Callback;
using Zavo::Managers::Events::EventArgs;

// One raise as heard: the event and, for a BoolArgs payload, its value.
struct Heard {
    EventTypes type;
    // Keeps a raise without a BoolArgs payload apart from one that carries false; value alone
    // would make the two equal.
    bool hasBool = false;
    bool value = false;
    bool operator==(const Heard& o) const {
        return type == o.type && hasBool == o.hasBool && value == o.value;
    }
};
inline Heard Plain(EventTypes type) {
    return {type};
}
inline Heard WithBool(EventTypes type, bool value) {
    return {type, true, value};
}
// gtest picks this up by argument-dependent lookup, so it has to stay in Heard's namespace for
// failed comparisons to print event names and flags.
inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
    out << EventTypeName(h.type);
    if (h.hasBool) out << "(" << (h.value ? "true" : "false") << ")";
    return out;
}

class MainMenuFixture : public widgets_test::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::TimerSystem::Install();
        ui_test::LoadHubScene(editorSettings, hub, [this](engine::Scene& s) {
            check = s.CreateNode("SceneLoadCheck")->AddComponent<SceneLoadCheck>();
            Node* canvas = s.CreateNode("HudCanvas");
            canvas->AddComponent<engine::ui::Canvas>()->SetSortOrder(10);
            settingsPanel = BuildSettingsPanel(canvas);
        });
        Frames(1);
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->EventManager(), nullptr);
        ASSERT_NE(settingsPanel, nullptr);
        // One row, so the coins sit at index 0 with 120, the figure the coin test expects before
        // it changes the amount.
        Currency coins;
        coins.currencyImage.name = "coin";
        coins.currencyAmount = 120;
        currencies.currencies.push_back(coins);
        hub->SetCurrencyManager(&currencies);
        hub->SetSettingsManager(&settings);
        hub->SceneLoadCheck.Set(check);
        settings.Initialize();
        // Initialised before a test can call Listen, so the switch answers PlayButtonClick ahead
        // of the recorder, and the load it starts is heard before the click.
        check->Initialize();
        settingsPanel->Initialize();
    }
    void TearDown() override {
        TimeManager::SetTime(1);
        WidgetTest::TearDown();
        MainManager::ResetStartupForTests();
    }

    // The main menu scene, in and initialised.
    void LoadMainMenu() {
        engine::SceneManager::Register(kMainMenuSceneName, kMainMenuScenePath, BuildMainMenuScene);
        // Additive keeps the hub scene loaded; a single load would take the bus, the switch and
        // the settings panel away.
        engine::SceneManager::LoadScene(kMainMenuSceneName, engine::LoadSceneMode::Additive);
        Frames(2);
        auto* initialiser = engine::SceneManager::FindComponent<LevelInitializableCheck>();
        ASSERT_NE(initialiser, nullptr);
        initialiser->LevelInitialized();
        Frames(2);
    }

    void Listen(EventTypes type) {
        hub->EventManager()->Register(
            type, Callback<EventArgs>::Keyed(this, "Heard", [this, type](EventArgs* args) {
                Heard h{type};
                // An event raised without arguments passes null here; dynamic_cast then yields
                // null and the raise is kept as a plain one.
                if (auto* b = dynamic_cast<BoolArgs*>(args)) {
                    h.hasBool = true;
                    h.value = b->value;
                }
                heard.push_back(h);
            }));
    }
    void Raise(EventTypes type) { hub->EventManager()->InvokeEvent(type); }

    static const Node* Visible(const std::string& name) {
        return engine::ui::FindVisibleUiNode(name);
    }
    static std::string TextOf(const std::string& name) {
        const Node* n = Visible(name);
        const auto* text = n ? n->GetComponent<engine::ui::Text>() : nullptr;
        // The placeholder also stands for a visible node without a Text, and makes a failed
        // comparison name the node.
        return text ? text->text() : "<" + name + " not shown>";
    }
    static bool Interactable(const std::string& name) {
        const Node* n = Visible(name);
        return n && engine::ui::DescribeUiNode(*n).interactable;
    }
    void TapNamed(const std::string& name) {
        const Node* n = Visible(name);
        // A fatal assertion leaves just this helper; the calling test goes on.
        ASSERT_NE(n, nullptr) << name << " is not shown";
        TapOn(n);
    }

    EditorGameSettings editorSettings;
    MainManager* hub = nullptr;
    SceneLoadCheck* check = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    Zavo::Managers::SettingsManager settings;
    CurrencyManager currencies;
    std::vector<Heard> heard;
};

}  // namespace main_menu_test
