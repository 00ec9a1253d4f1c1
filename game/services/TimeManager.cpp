/*
 * Changes the engine's time scale, at once or through a single shared tween. Both overloads kill
 * the running tween first, since it would otherwise go on writing its own values over the new
 * scale.
 */
#include "game/services/TimeManager.h"

#include "engine/core/Time.h"

void TimeManager::SetTime(float timeScale) {
    if (timeTween) timeTween.Kill(false);
    engine::Time::SetTimeScale(timeScale);
}

void TimeManager::SetTime(float timeScale, float duration, engine::Ease ease) {
    if (timeTween) timeTween.Kill(false);
    timeTween = engine::Tween::Float([] { return engine::Time::timeScale(); },
                                     [](float value) { engine::Time::SetTimeScale(value); },
                                     timeScale, duration)
                    .SetEase(ease)
                    .SetTimeMode(engine::TimeMode::Unscaled);
}
