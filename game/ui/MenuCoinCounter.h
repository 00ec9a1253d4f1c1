#pragma once
// The main menu's coin counter: one "CurrencyUI" counter for a currency, made under its own node
// when the main menu scene is initialised, showing the amount the currency manager holds and
// following CurrencyEarned and CurrencySpent while the menu is in. The HUD's counters are hidden
// over the main menu, so this one stands in for them; its label is "MenuCurrencyText" + id.
//
//   node->AddComponent<MenuCoinCounter>()->CurrencyID = 0;   // Initialize: by the scene's
//   initialiser

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/events/EventArgs.h"
#include "game/gameplay/IInitializable.h"

namespace Zavo::Managers {
class CurrencyUI;
}

class MenuCoinCounter : public engine::Component, public IInitializable {
public:
    int CurrencyID = 0;

    void Initialize() override;
    Zavo::Managers::CurrencyUI* counter() const;

private:
    void OnCurrencyChanged(Zavo::Managers::Events::EventArgs* args);
    int Amount() const;

    engine::Ref<Zavo::Managers::CurrencyUI> ui;
};
