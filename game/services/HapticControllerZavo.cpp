/*
 * Looks the vibration switch up through the hub at each request; with a null hub or settings
 * manager the check is skipped and the preset plays.
 */
#include "game/services/HapticControllerZavo.h"

#include "game/app/MainManager.h"
#include "game/services/SettingsManager.h"

namespace Zavo::Utility {

void HapticControllerZavo::Vibrate(engine::HapticTypes hapticType) {
    Managers::MainManager* hub = Managers::MainManager::Instance();
    const Managers::SettingsManager* settings = hub ? hub->SettingsManager() : nullptr;
    if (settings && !settings->VibOn()) return;
    engine::Haptics::Play(hapticType);
}

}  // namespace Zavo::Utility
