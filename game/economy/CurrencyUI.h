#pragma once
// A currency counter: the currency's icon and its amount followed by its sign, counting up (or
// down) to a new amount and punching its scale when the amount changes. The HUD makes one per
// currency from the "CurrencyUI" template.
//
//   auto* counter = node->GetComponent<Zavo::Managers::CurrencyUI>();
//   counter->Initialize("coin", "", 120);    // shows "120" at once, punched if not 0
//   counter->SetCurrencyIncremental(170);   // counts to 170 within about half a second

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Node;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Zavo::Managers {

class CurrencyUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> currencyAmountText;
    engine::Ref<engine::ui::Image> currencyImage;
    // Where flying currency icons land.
    engine::Ref<engine::ui::RectTransform> flyCurrencyTargetTransform;
    engine::Ref<engine::Node> punchAnimationParent;

    void Initialize(std::string_view currencyIcon, std::string_view currencySign, int currencyAmount);
    // Shows `nextAmount` at once; punches when it differs from the amount shown.
    void SetCurrency(int nextAmount);
    // Counts from the amount shown to `nextAmount`, replacing a count under way.
    void SetCurrencyIncremental(int nextAmount);

    int shownAmount() const { return currencyAmount; }
    bool counting() const { return incrementRoutine.IsRunning(); }

private:
    engine::Routine MoneyChangeRoutine(int nextAmount);
    void PunchAnimation();
    void ShowAmount();

    float punch = 0.2f;
    float punchDuration = 0.5f;
    int vibrato = 6;
    std::string currencySign;
    int currencyAmount = 0;
    engine::RoutineHandle incrementRoutine;
    engine::Tween punchTween;
};

}  // namespace Zavo::Managers
