/*
 * Advances both clocks by one frame, treating negative input as zero; Reset also restores time
 * scale and loop settings.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float frameSeconds) {
    if (frameSeconds < 0) frameSeconds = 0;
    s_.unscaledDeltaTime = frameSeconds;
    s_.deltaTime = frameSeconds * s_.timeScale;
    s_.unscaledTime += frameSeconds;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
}

void Time::Reset() { s_ = detail::TimeState{}; }

}  // namespace engine
