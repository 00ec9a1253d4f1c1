/*
 * Plays the steps after a won level as a chain of timers, each step scheduling the next: info
 * panel, coin burst, LevelSuccess. The payments are a separate timer, started by a call to
 * CurrencyEarned and not by this chain.
 */
#include "game/economy/WinRewardedController.h"

#include "engine/timer/Timer.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/app/MainManager.h"
#include "game/events/EventRunner.h"

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventAction;
using Zavo::Managers::Events::EventRunner;

void WinRewardedController::Initialize() {
    MainManager* hub = MainManager::Instance();
    if (!hub || !hub->EventManager()) return;
    hub->EventManager()->Register(EventTypes::PreLevelSuccess,
                                  EventAction::Bind<&WinRewardedController::StartSequence>(this));
}

void WinRewardedController::StartSequence(Zavo::Managers::Events::EventArgs*) {
    engine::Timer::After(kInfoPanelDelay, [this] { OpenInfoPanel(); }).BindTo(this);
}

void WinRewardedController::OpenInfoPanel() {
    MainManager* hub = MainManager::Instance();
    if (hub && hub->EventManager()) {
        // The payload lives on the stack until this block ends, so a handler must not keep its
        // pointer.
        Zavo::Managers::Events::FloatArgs seconds(kInfoPanelSeconds);
        hub->EventManager()->InvokeEvent(EventTypes::WinGameInfoPanelOpen, &seconds);
    }
    // Scheduled outside the hub check, as the next timer is outside the burst check, so a missing
    // piece does not stop the chain before LevelSuccess.
    engine::Timer::After(kCoinBurstDelay, [this] { PlayCoinParticle(); }).BindTo(this);
}

void WinRewardedController::PlayCoinParticle() {
    if (engine::ui::UiParticleBurst* burst = CoinParticle.Get())
        burst->Emit(static_cast<int>(burst->capacity()));
    engine::Timer::After(kLevelSuccessDelay, [] { EventRunner::LevelSuccess(); }).BindTo(this);
}

void WinRewardedController::CurrencyEarned() {
    engine::Timer::Interval(
        kPaymentPeriod,
        [] {
            // Ten runs of 5 add up to 50 of currency 0.
            EventRunner::EarnCurrency(kPaidCurrency, kPaymentAmount, /*addIncrementally=*/false);
        },
        kPayments)
        .BindTo(this);
}
