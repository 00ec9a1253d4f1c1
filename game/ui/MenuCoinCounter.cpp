/*
 * Makes a currency counter from a template and keeps it in step with the currency manager.
 * Initialize creates the counter, registers for the two currency events and shows the current
 * amount. Each matching event then reads the amount from the manager again, so no total is stored
 * here.
 */
#include "game/ui/MenuCoinCounter.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyUI.h"
#include "game/services/AssetManager.h"
#include "game/ui/UiTemplates.h"

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventAction;

void MenuCoinCounter::Initialize() {
    MainManager* hub = MainManager::Instance();
    ::CurrencyManager* currencies = hub ? hub->CurrencyManager() : nullptr;
    // With one currency in the list only id 0 passes.
    if (!currencies || CurrencyID < 0 ||
        static_cast<size_t>(CurrencyID) >= currencies->currencies.size())
        return;  // a game without this currency shows no counter
    // A second Initialize skips this block, so it refreshes the existing counter without
    // registering the handlers twice.
    if (!ui.Get()) {
        // The templates have to be registered before Instantiate looks one up by reference.
        RegisterUiTemplates();
        const engine::TemplateReference counter =
            hub->AssetManager() ? hub->AssetManager()->GetTemplate(kCurrencyUITemplate)
                                : engine::TemplateReference{kCurrencyUITemplate};
        engine::Node* made = engine::TemplateRegistry::Shared().Instantiate(counter, node());
        ui = made ? made->GetComponent<Zavo::Managers::CurrencyUI>() : nullptr;
        if (!ui.Get()) {
            engine::Log::Error("MenuCoinCounter: the '" + counter.name +
                               "' template made no counter");
            return;
        }
        if (engine::Node* label = made->Find("CurrencyContent/CurrencyText"))
            label->SetName("MenuCurrencyText" + std::to_string(CurrencyID));
        // The menu scene goes with the next load; its registrations go with it.
        if (auto* bus = hub->EventManager()) {
            bus->Register(::EventTypes::CurrencyEarned,
                          EventAction::Bind<&MenuCoinCounter::OnCurrencyChanged>(this), true);
            bus->Register(::EventTypes::CurrencySpent,
                          EventAction::Bind<&MenuCoinCounter::OnCurrencyChanged>(this), true);
        }
    }
    const Currency& c = currencies->currencies[static_cast<size_t>(CurrencyID)];
    ui.Get()->Initialize(c.currencyImage.name, c.currencySign, c.currencyAmount);
}

int MenuCoinCounter::Amount() const {
    MainManager* hub = MainManager::Instance();
    ::CurrencyManager* currencies = hub ? hub->CurrencyManager() : nullptr;
    // A negative id becomes a huge number in the cast, so this one comparison rejects it too and 0
    // is returned.
    if (!currencies || static_cast<size_t>(CurrencyID) >= currencies->currencies.size()) return 0;
    return currencies->currencies[static_cast<size_t>(CurrencyID)].currencyAmount;
}

void MenuCoinCounter::OnCurrencyChanged(Zavo::Managers::Events::EventArgs* args) {
    // Arguments of another type, or null, cast to null and are ignored, as are changes to other
    // currencies.
    auto* change = dynamic_cast<Zavo::Managers::Events::CurrencyArgs*>(args);
    Zavo::Managers::CurrencyUI* counterUi = ui.Get();
    if (!change || !counterUi || change->currencyId != CurrencyID) return;
    // The event decides only how the change is shown. The number comes from the manager, which
    // must have updated its amount before raising the event.
    if (change->addIncrementally)
        counterUi->SetCurrencyIncremental(Amount());
    else
        counterUi->SetCurrency(Amount());
}

// Null until Initialize has made the counter.
Zavo::Managers::CurrencyUI* MenuCoinCounter::counter() const {
    return ui.Get();
}
