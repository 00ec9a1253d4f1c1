/*
 * Shows the stored amount of one currency on a label and clicks a button with each redraw. Both
 * currency events lead to OnCurrencyChanged, which lets only its own id through to Redraw. Set the
 * id and the references before Initialize, because it draws at once.
 */
#include "game/economy/CurrencyPanel.h"

#include <charconv>

#include "engine/ui/Text.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/economy/Currency.h"
#include "game/events/EventManager.h"

using Zavo::Managers::Events::CurrencyArgs;
using Zavo::Managers::Events::EventAction;

void CurrencyPanel::Initialize() {
    Redraw();
    Zavo::Managers::MainManager* hub = Zavo::Managers::MainManager::Instance();
    Zavo::Managers::Events::EventManager* bus = hub ? hub->EventManager() : nullptr;
    if (!bus) return;
    const EventAction redraw = EventAction::Bind<&CurrencyPanel::OnCurrencyChanged>(this);
    bus->Register(EventTypes::CurrencySpent, redraw, outoUnregister);
    bus->Register(EventTypes::CurrencyEarned, redraw, outoUnregister);
}

void CurrencyPanel::OnCurrencyChanged(Zavo::Managers::Events::EventArgs* eventArgs) {
    const auto* args = dynamic_cast<const CurrencyArgs*>(eventArgs);
    if (args && args->currencyId == CurrencyID) Redraw();
}

void CurrencyPanel::Redraw() {
    if (engine::ui::Text* label = CurrencyText.Get()) {
        // The amount comes from the store, not from the event, which carries only the change; a
        // missing key shows 0.
        const int stored = GamePrefs::Store().GetInt(Currency::PrefKey(CurrencyID), 0);
        char digits[16];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, stored);
        (void)ec;  // an int always fits
        label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    // SetZavoButton sets both halves of this condition; assigning ZavoButton alone leaves the
    // function null and nothing is clicked.
    if (engine::Component* button = ZavoButton.Get(); button && clickZavoButton)
        clickZavoButton(button);
}
