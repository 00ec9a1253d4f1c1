/*
 * Runs one drop from pop-up to payment. GetCurrencyDropElement stores the payment details, stops
 * whatever the pooled element was still doing and starts the pop-up and the jump side by side. The
 * end of the jump leads to Landed, whose timer leads to HandOver. The drop manager then pays at
 * the end of its own effect, while the element goes inactive.
 */
#include "game/economy/CurrencyDropElementController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyDropManager.h"
#include "game/events/EventRunner.h"

void CurrencyDropElementController::GetCurrencyDropElement(
    ::CurrencyDropElement currencyDropElement, engine::Vec3 startPosition, float /*targetScale*/,
    int increasingAmount_, float currencyEndDelay_, bool flyCurrency_, int currencyElementId_,
    float jumpPower, float jumpTime) {
    currencyEndDelay = currencyEndDelay_;
    flyCurrency = flyCurrency_;
    increasingAmount = increasingAmount_;
    currencyElementId = currencyElementId_;
    // Counted up before the kills below: completing an old jump may run its callback, which still
    // carries the earlier number and so is turned away in Landed.
    const unsigned thisDrop = ++drop;
    if (scaleTween) scaleTween.Kill(/*complete=*/true);
    if (jumpTween) jumpTween.Kill(/*complete=*/true);
    restTimer.Dispose();

    const int shown = static_cast<int>(currencyDropElement);
    for (size_t i = 0; i < dropElements.size(); ++i)
        if (engine::Node* look = dropElements[i].Get())
            look->SetActive(static_cast<int>(i) == shown);

    engine::Node* self = node();
    self->SetLocalScale({0, 0, 0});
    self->SetPosition(startPosition);
    scaleTween =
        engine::Tween::Scale(self, {1, 1, 1}, kPopUpSeconds).SetEase(engine::Ease::OutSine);
    const float r1 = engine::Random::Range(-kScatter, kScatter);
    const float r2 = engine::Random::Range(-kScatter, kScatter);
    // The landing height is 0 whatever the start: from (2, 1, 5) the element comes down at y 0,
    // with x between 0.5 and 3.5 and z between 3.5 and 6.5.
    const engine::Vec3 landing{startPosition.x + r1, 0, startPosition.z + r2};
    jumpTween =
        engine::Tween::Jump(self, landing, jumpPower, 1, jumpTime).OnComplete([this, thisDrop] {
            Landed(thisDrop);
        });
}

void CurrencyDropElementController::Landed(unsigned thisDrop) {
    if (thisDrop != drop) return;
    restTimer = engine::Timer::After(currencyEndDelay, [this] { HandOver(); }).BindTo(this);
}

void CurrencyDropElementController::HandOver() {
    const engine::Vec3 p = node()->position();
    auto* hub = Zavo::Managers::MainManager::Instance();
    if (::CurrencyDropManager* drops = hub ? hub->CurrencyDropManager() : nullptr) {
        if (flyCurrency)
            drops->FlyCurrency(p, increasingAmount, currencyElementId);
        else
            drops->CurrencyText(p, increasingAmount, currencyElementId, kTextScale);
    } else {
        engine::Log::Error("CurrencyDropElementController on '" + node()->name() +
                           "': the hub has no CurrencyDropManager; paid without an effect");
        Zavo::Managers::Events::EventRunner::EarnCurrency(currencyElementId, increasingAmount,
                                                          false);
    }
    // The amount was passed on by value, so hiding the element does not take it back.
    node()->SetActive(false);
}
