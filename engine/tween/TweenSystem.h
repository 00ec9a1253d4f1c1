#pragma once
// Runs every tween once per frame.
//
//   engine::TweenSystem::Install();            // once at start-up; later calls do nothing
//   engine::TweenSystem::Update(1 / 60.f, 1 / 60.f);   // tests and benchmarks: one step by hand
//
// Installed, the system reads the frame's game and unscaled deltas at the start of each frame, so
// a tween made anywhere in a frame counts its time from that frame on, and steps the tweens in
// the frame's tween phase. Tweens made during a step start stepping in the next one.
// Tweens live in a pool reused after they end: in the steady state a step allocates nothing.

#include <cstddef>

namespace engine {

class TweenSystem {
public:
    static void Install();
    // Advances both clocks and steps every tween.
    static void Update(float gameDelta, float unscaledDelta);
    // Ends every tween without completing it (tests, shutdown).
    static void Clear();
    static size_t activeCount();
    // Grows the pool ahead of time so the first busy frames do not allocate.
    static void Reserve(size_t tweens);
};

}  // namespace engine
