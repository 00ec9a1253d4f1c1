#pragma once
// Pays currency from the 3D scene with a show, through pooled pieces:
//
//   auto* drops = MainManager::Instance()->CurrencyDropManager();
//   drops->CurrencyDropElement(CurrencyDropElement::Coin, chest, 1, 25, /*currency*/ 0,
//                              /*flyCurrency=*/true, /*rest*/ 0.5f, /*jumpPower*/ 1.5f, 0.6f);
//   drops->FlyCurrency(world, 10, 0);    // an icon flies from there into counter 0, then pays
//   drops->CurrencyText(world, 12, 0, 0.75f);   // "+12" pops up there, pays, shrinks away
//
// The counters are the HUD's (MenuManager's GamePanel, one per currency id). Every payment is an
// EventRunner::EarnCurrency at the end of its effect, on game time, so time scale 0 holds them.
// When an effect cannot be shown (no pool piece, no main camera, no counter) the reason is
// logged and the amount is paid at once: a payment is never lost to a missing decoration.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "game/economy/CurrencyDropElement.h"

namespace engine::ui {
class RectTransform;
}
namespace Zavo::Managers {
class CurrencyUI;
}

class CurrencyDropManager : public engine::Component {
public:
    static constexpr float kFlySeconds = 1;
    static constexpr float kTextPopSeconds = 0.5f;
    static constexpr float kTextOvershoot = 5;
    static constexpr float kTextShrinkDelay = 0.1f;
    static constexpr float kTextShrinkSeconds = 0.3f;

    // Drops one pooled element at startPosition; see CurrencyDropElementController.
    void CurrencyDropElement(::CurrencyDropElement currencyDropElement, engine::Vec3 startPosition,
                             float targetScale, int increasingAmount, int currencyElementId,
                             bool flyCurrency, float currencyEndDelay, float jumpPower,
                             float jumpTime);
    // An icon flies from the screen point of flyPosition to the counter's landing spot over one
    // second, then pays.
    void FlyCurrency(engine::Vec3 flyPosition, int increasingAmount, int currencyElementId);
    // "+N" pops up at the screen point of position under the counter, pays when the pop-up ends,
    // and shrinks back into the pool.
    void CurrencyText(engine::Vec3 position, int increasingAmount, int currencyElementId,
                      float targetScale);

private:
    // The HUD counter of a currency; logs and returns null when there is none.
    static Zavo::Managers::CurrencyUI* Counter(int currencyElementId, const char* effect);
    // Moves a pooled UI piece under the counter with its centre on the screen point of `world`;
    // false (logged) without a main camera or a laid-out counter.
    static bool PlaceUnder(engine::Node* piece, Zavo::Managers::CurrencyUI& counter,
                           engine::Vec3 world, const char* effect);
    static void PayNow(int currencyElementId, int increasingAmount);
};
