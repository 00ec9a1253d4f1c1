#pragma once
// A stand-alone counter for one currency: a label with the stored amount (digits only, no sign)
// and a button that punches whenever it redraws. It redraws once on Initialize and then on every
// CurrencyEarned or CurrencySpent of its own currency, reading the store, which the currency
// manager has already written by then.
//
//   auto* panel = node->AddComponent<CurrencyPanel>();
//   panel->CurrencyID = 0;
//   panel->CurrencyText = label;
//   panel->SetZavoButton(button);     // any component with OnClick(), the game's ZavoButton
//   panel->Initialize();              // shows "Currency0", then follows the bus

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/events/EventArgs.h"
#include "game/gameplay/IInitializable.h"

namespace engine::ui {
class Text;
}

class CurrencyPanel : public engine::Component, public IInitializable {
public:
    int CurrencyID = 0;
    engine::Ref<engine::ui::Text> CurrencyText;
    engine::Ref<engine::Component> ZavoButton;  // punched on every redraw, through OnClick()

    template <class TButton>
    void SetZavoButton(TButton* button) {
        ZavoButton = button;
        clickZavoButton = [](engine::Component* c) { static_cast<TButton*>(c)->OnClick(); };
    }
    // Authored: whether the bus drops this panel's registrations at the end of the level.
    void SetOutoUnregister(bool value) { outoUnregister = value; }

    void Initialize() override;

private:
    void OnCurrencyChanged(Zavo::Managers::Events::EventArgs* eventArgs);
    void Redraw();

    bool outoUnregister = false;
    void (*clickZavoButton)(engine::Component*) = nullptr;
};
