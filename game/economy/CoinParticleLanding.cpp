/*
 * Steers a coin burst to a HUD counter and turns its landings into payment starts. Aim finds the
 * counter through the hub, menus and game panel, then installs callbacks on the burst. Landed
 * counts arrivals and calls the controller at the start of each pool's worth.
 */
#include "game/economy/CoinParticleLanding.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyUI.h"
#include "game/economy/WinRewardedController.h"
#include "game/ui/GamePanel.h"
#include "game/ui/MenuManager.h"

bool CoinParticleLanding::Aim() {
    engine::ui::UiParticleBurst* coins = burst.Get();
    auto* hub = Zavo::Managers::MainManager::Instance();
    ::MenuManager* menus = hub ? hub->MenuManager() : nullptr;
    auto* hud = menus ? menus->GamePanel() : nullptr;
    Zavo::Managers::CurrencyUI* counter =
        hud && currencyId >= 0 && static_cast<size_t>(currencyId) < hud->currencyPanels.size()
            ? hud->currencyPanels[static_cast<size_t>(currencyId)].Get()
            : nullptr;
    engine::ui::RectTransform* spot = counter ? counter->flyCurrencyTargetTransform.Get() : nullptr;
    if (!coins || !spot) {
        engine::Log::Error("CoinParticleLanding: " +
                           std::string(!coins ? "no coin burst to aim"
                                              : "the HUD has no counter for currency " +
                                                    std::to_string(currencyId)) +
                           "; the win coins are not paid");
        return false;
    }
    // Nothing is bound until both ends are known, so a failed Aim leaves the burst's target and
    // callbacks as they were.
    coins->SetTarget(spot);
    coins->onParticleArrived = [this](int) { Landed(); };
    // Back to 0 once the burst completes, so the next landing pays again.
    coins->onComplete = [this] { landings = 0; };
    return true;
}

void CoinParticleLanding::Landed() {
    const engine::ui::UiParticleBurst* coins = burst.Get();
    // With a capacity of 12, landings 0, 12 and 24 call CurrencyEarned and those between just
    // count; a capacity of 0, or no burst, skips the modulo.
    const int perBurst = coins ? static_cast<int>(coins->capacity()) : 0;
    // A burst emits its whole pool, so every pool's worth of landings is one more burst's first.
    if (perBurst > 0 && landings % perBurst == 0)
        if (WinRewardedController* pay = controller.Get()) pay->CurrencyEarned();
    ++landings;
}
