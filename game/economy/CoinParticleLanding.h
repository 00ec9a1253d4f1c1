#pragma once
// Binds the win's coin burst to the HUD: the coins fly to the landing spot of a currency's
// counter, and when the first coin of a burst lands there the controller's payments start, so
// the counter ticks up while the coins arrive.
//
//   auto* landing = burstNode->AddComponent<CoinParticleLanding>();
//   landing->burst = burst;
//   landing->controller = controller;   // aims on its first frame, once the HUD has its counters
//
// It lives on the burst's node: the burst's callbacks refer to it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class UiParticleBurst;
}
class WinRewardedController;

class CoinParticleLanding : public engine::Component {
public:
    engine::Ref<engine::ui::UiParticleBurst> burst;
    engine::Ref<WinRewardedController> controller;
    int currencyId = 0;

    // Points the burst at the counter of `currencyId` and binds the landings; false (logged)
    // when the HUD has no such counter.
    bool Aim();

    void OnStarted() override { Aim(); }

private:
    void Landed();

    int landings = 0;  // since the burst was last idle
};
