#pragma once
// A started hub with a currency table of the test's own, a canvas, and counters that follow the
// bus the way the in-level HUD's do: made after start-up from the "CurrencyUI" template, one per
// currency, registered after the currency manager and redrawn from its amounts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/timer/Timer.h"
#include "engine/ui/Text.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUI.h"
#include "game/events/EventManager.h"
#include "game/ui/UiTemplates.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace economy_test {

using Zavo::Managers::CurrencyUI;
using Zavo::Managers::MainManager;
using Zavo::Managers::Events::CurrencyArgs;
using Zavo::Managers::Events::EventAction;
using Zavo::Managers::Events::EventArgs;
using Zavo::Managers::Events::EventManager;

inline Currency MakeCurrency(const char* sprite, const char* sign, int amount, bool reset) {
    Currency c;
    c.currencyImage.name = sprite;
    c.currencySign = sign;
    c.currencyAmount = amount;
    c.resetOnLevelChange = reset;
    return c;
}

// The HUD's part in a currency change: the counter of the changed currency counts or jumps to the
// manager's amount; on LevelLoaded every counter jumps to it.
class HudCounters : public engine::Component {
public:
    std::vector<CurrencyUI*> counters;

    void Follow(EventManager& bus) {
        bus.Register(EventTypes::CurrencySpent, EventAction::Bind<&HudCounters::OnChange>(this));
        bus.Register(EventTypes::CurrencyEarned, EventAction::Bind<&HudCounters::OnChange>(this));
        bus.Register(EventTypes::LevelLoaded, EventAction::Bind<&HudCounters::OnLevelLoaded>(this));
    }

private:
    const CurrencyManager& Table() const { return *MainManager::Instance()->CurrencyManager(); }
    void OnChange(EventArgs* eventArgs) {
        const auto* args = static_cast<CurrencyArgs*>(eventArgs);
        const int amount = Table().currencies[size_t(args->currencyId)].currencyAmount;
        CurrencyUI* counter = counters[size_t(args->currencyId)];
        if (args->addIncrementally)
            counter->SetCurrencyIncremental(amount);
        else
            counter->SetCurrency(amount);
    }
    void OnLevelLoaded(EventArgs*) {
        for (size_t i = 0; i < counters.size(); ++i)
            counters[i]->SetCurrency(Table().currencies[i].currencyAmount);
    }
};

// Every raise of the bus by type, while it lives.
class RaiseCounter {
public:
    RaiseCounter() { EventManager::SetRaiseHook(&RaiseCounter::Count, this); }
    ~RaiseCounter() { EventManager::SetRaiseHook(nullptr, nullptr); }
    RaiseCounter(const RaiseCounter&) = delete;
    RaiseCounter& operator=(const RaiseCounter&) = delete;
    int operator[](EventTypes type) const { return counts[size_t(type)]; }

private:
    static void Count(void* self, EventTypes type, const EventArgs*) {
        ++static_cast<RaiseCounter*>(self)->counts[size_t(type)];
    }
    int counts[kEventTypesCount] = {};
};

// Error lines written to the log while it lives.
struct LoggedErrors {
    std::vector<std::string> lines;
    engine::ScopedLogSink sink{[this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) lines.emplace_back(line);
    }};
};

class EconomyTest : public engine::ui::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::TimerSystem::Install();
        RegisterUiTemplates();
        MainManager::ResetStartupForTests();
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
    }
    void TearDown() override {
        UiTest::TearDown();
        MainManager::ResetStartupForTests();
        MainManager::SetMenuManagerLookup(nullptr);
    }

    // Loads the manager scene; the hub's start-up initialises `table` as its currencies.
    void StartHub(std::vector<Currency> table) {
        currencies.currencies = std::move(table);
        engine::SceneManager::Register("LevelLoaderScene", "Scenes/LevelLoaderScene",
                                       [](engine::Scene&) {});
        engine::SceneManager::Register(
            "ManagerScene", "Scenes/ManagerScene", [this](engine::Scene& s) {
                hub = s.CreateNode("MainManager")->AddComponent<MainManager>();
                hub->SetEditorGameSettings(&settings);
                hub->SetCurrencyManager(&currencies);
            });
        engine::SceneManager::LoadScene("ManagerScene", engine::LoadSceneMode::Additive);
        Frames(1);
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->EventManager(), nullptr);
    }

    // The HUD's counters, one per currency, initialised from the started table.
    void ShowHud() {
        engine::ui::Canvas* canvas = LoadCanvas([&](engine::Node* root) {
            hud = root->AddComponent<HudCounters>();
            engine::Node* parent = engine::ui::CreateUiNode(root, "Hud");
            for (const Currency& c : currencies.currencies) {
                engine::Node* made =
                    engine::TemplateRegistry::Shared().Instantiate(kCurrencyUITemplate, parent);
                auto* counter = made->GetComponent<CurrencyUI>();
                counter->Initialize(c.currencyImage.name, c.currencySign, c.currencyAmount);
                hud->counters.push_back(counter);
            }
        });
        canvas->SetAtlas(engine::ui::Atlas::Default());
        hud->Follow(Bus());
    }

    EventManager& Bus() { return *hub->EventManager(); }
    Currency& Coins() { return currencies.currencies[0]; }
    CurrencyUI& Counter(size_t id) { return *hud->counters[id]; }
    std::string Shown(size_t id) { return Counter(id).currencyAmountText->text(); }
    bool Punching(size_t id) {
        return Counter(id).punchAnimationParent->localScale() != engine::Vec3{1, 1, 1};
    }
    // Steps until no counter counts any more (at most two seconds).
    void Settle() {
        for (int frame = 0; frame < 120; ++frame) {
            bool counting = false;
            for (CurrencyUI* c : hud->counters) counting = counting || c->counting();
            if (!counting) return;
            Frames(1);
        }
    }
    static int Stored(int id) { return GamePrefs::Store().GetInt(Currency::PrefKey(id), -1); }

    EditorGameSettings settings;
    CurrencyManager currencies;
    MainManager* hub = nullptr;
    HudCounters* hud = nullptr;
};

}  // namespace economy_test
