/*
 * Keeps the HUD's texts and currency counters in step with the game through events. Initialize
 * shows the panel, registers the handlers and makes one counter per currency; from then on the
 * handlers do the work. Events only say that something changed: the amounts are read from the
 * currency manager and the level from the saved preferences. A counter's index in currencyPanels
 * is its currency's id, and the handlers rely on that.
 */
#include "game/ui/GamePanel.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUI.h"
#include "game/services/AssetManager.h"
#include "game/ui/UiTemplates.h"

namespace Zavo::Managers::Menu {

using Events::EventAction;

namespace {

int PersistedLevel() { return GamePrefs::SavedLevel(); }

}  // namespace

// Meant to run once: a second call would append another set of counters, and the ids would still
// reach only the first set.
void GamePanel::Initialize() {
    PanelManager::Initialize();
    Appear(nullptr);
    MainManager* hub = MainManager::Instance();
    if (!hub || !hub->EventManager()) return;
    Events::EventManager* bus = hub->EventManager();
    // Registered before the currency manager is checked, so level captions work even when there
    // are no currencies.
    bus->Register(::EventTypes::CurrencySpent, EventAction::Bind<&GamePanel::SpendMoney>(this));
    bus->Register(::EventTypes::CurrencyEarned, EventAction::Bind<&GamePanel::SpendMoney>(this));
    bus->Register(::EventTypes::LevelLoaded, EventAction::Bind<&GamePanel::LevelLoaded>(this));

    ::CurrencyManager* currencies = hub->CurrencyManager();
    if (!currencies) return;
    const engine::TemplateReference counter =
        hub->AssetManager() ? hub->AssetManager()->GetTemplate(kCurrencyUITemplate)
                            : engine::TemplateReference{kCurrencyUITemplate};
    for (size_t i = 0; i < currencies->currencies.size(); ++i) {
        engine::Node* made = engine::TemplateRegistry::Shared().Instantiate(counter, currencyParent.Get());
        auto* ui = made ? made->GetComponent<Zavo::Managers::CurrencyUI>() : nullptr;
        if (!ui) {
            engine::Log::Error("GamePanel: the '" + counter.name + "' template made no counter");
            // Counters made so far stay in use; the handlers' range checks skip the currencies
            // left without one.
            return;
        }
        // Scripts and tests find each counter's label by its currency id.
        if (engine::Node* label = made->Find("CurrencyContent/CurrencyText"))
            label->SetName("CurrencyText" + std::to_string(i));
        currencyPanels.push_back(ui);
        const Currency& c = currencies->currencies[i];
        ui->Initialize(c.currencyImage.name, c.currencySign, c.currencyAmount);
    }
}

void GamePanel::SpendMoney(Events::EventArgs* cData) {
    auto* args = dynamic_cast<Events::CurrencyArgs*>(cData);
    MainManager* hub = MainManager::Instance();
    ::CurrencyManager* currencies = hub ? hub->CurrencyManager() : nullptr;
    // A null or differently typed payload fails the cast and ends here too.
    if (!args || !currencies || args->currencyId < 0 ||
        static_cast<size_t>(args->currencyId) >= currencyPanels.size() ||
        static_cast<size_t>(args->currencyId) >= currencies->currencies.size())
        return;
    Zavo::Managers::CurrencyUI* ui = currencyPanels[static_cast<size_t>(args->currencyId)].Get();
    if (!ui) return;
    // The total comes from the manager, not from the event, so it must be updated before the event
    // is raised.
    const int amount = currencies->currencies[static_cast<size_t>(args->currencyId)].currencyAmount;
    if (args->addIncrementally)
        ui->SetCurrencyIncremental(amount);
    else
        ui->SetCurrency(amount);
}

void GamePanel::LevelLoaded(Events::EventArgs*) {
    const int level = PersistedLevel();
    // The saved level is zero-based: 0 shows "Level 1" here and 2 as the next level.
    if (engine::ui::Text* text = levelText.Get()) text->SetText("Level " + std::to_string(level + 1));
    if (engine::ui::Text* text = nextLevelText.Get()) text->SetNumber(level + 2);
    if (engine::Node* button = settingsButton.Get()) button->SetActive(true);
    MainManager* hub = MainManager::Instance();
    ::CurrencyManager* currencies = hub ? hub->CurrencyManager() : nullptr;
    if (!currencies) return;
    // Amounts are set outright at a load, without the incremental path SpendMoney can take.
    for (size_t i = 0; i < currencyPanels.size() && i < currencies->currencies.size(); ++i)
        if (auto* ui = currencyPanels[i].Get()) ui->SetCurrency(currencies->currencies[i].currencyAmount);
}

}  // namespace Zavo::Managers::Menu
