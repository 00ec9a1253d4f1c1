#pragma once
// Haptic feedback that follows the player's vibration switch, read at every request.
//
//   Zavo::Utility::HapticControllerZavo::Instance()->Vibrate(engine::HapticTypes::MediumImpact);

#include "engine/platform/Haptics.h"
#include "game/app/SceneSingleton.h"

namespace Zavo::Utility {

class HapticControllerZavo : public SceneSingleton<HapticControllerZavo> {
public:
    // Plays the preset once while vibration is on (on as well when there are no settings).
    void Vibrate(engine::HapticTypes hapticType);
};

}  // namespace Zavo::Utility
