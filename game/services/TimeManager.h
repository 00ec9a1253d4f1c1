#pragma once
// Sets the game's time scale at once, or eases it on unscaled time so the change runs on while
// the game slows down (the settings panel freezes and unfreezes the game this way).
//
//   TimeManager::SetTime(0, 0.3f, engine::Ease::OutCirc);
//   TimeManager::SetTime(1);

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class TimeManager {
public:
    TimeManager() = delete;

    // Stops a running eased change where it is, then sets the scale.
    static void SetTime(float timeScale);
    // From the present scale, replacing a running change.
    static void SetTime(float timeScale, float duration, engine::Ease ease);

    static const engine::Tween& TimeTween() { return timeTween; }

private:
    static inline engine::Tween timeTween;
};
