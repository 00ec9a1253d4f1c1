#pragma once
// The show after a won level: on PreLevelSuccess the win info card opens at 0.3 s, the coin
// burst plays at 1.35 s and LevelSuccess follows at 2.65 s (game time). The coins are paid by
// CurrencyEarned, in ten payments of 5 a twentieth of a second apart; the manager scene calls it
// when the burst's first coin reaches the HUD's counter (CoinParticleLanding).
//
//   controller->CoinParticle = burst;   // authored
//   controller->Initialize();           // by the hub, once
//
// Every step is a timer bound to the controller: disabling it drops what has not happened yet.
// A second PreLevelSuccess while a sequence runs starts a second, independent one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/events/EventArgs.h"
#include "game/gameplay/IInitializable.h"

namespace engine::ui {
class UiParticleBurst;
}

class WinRewardedController : public engine::Component, public IInitializable {
public:
    static constexpr double kInfoPanelDelay = 0.3;     // from PreLevelSuccess
    static constexpr double kCoinBurstDelay = 1.05;    // from the info panel
    static constexpr double kLevelSuccessDelay = 1.3;  // from the coin burst
    static constexpr float kInfoPanelSeconds = 1;      // how long the info card stays up
    static constexpr double kPaymentPeriod = 0.05;
    static constexpr int kPayments = 10;
    static constexpr int kPaymentAmount = 5;
    static constexpr int kPaidCurrency = 0;

    engine::Ref<engine::ui::UiParticleBurst> CoinParticle;

    // Registers PreLevelSuccess -> the sequence, for the whole run.
    void Initialize() override;
    // Starts the ten payments.
    void CurrencyEarned();

private:
    void StartSequence(Zavo::Managers::Events::EventArgs* args);
    void OpenInfoPanel();
    void PlayCoinParticle();
};
