#pragma once
// The frame clock. Game time advances by frame time x time scale, unscaled time by frame time.
// Written by the frame loop only; everything else reads.

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;
    int vSyncCount = 1;
};
}  // namespace detail

// Which clock a tween, timer or wait runs on.
enum class TimeMode { Game, Unscaled };

class Time {
public:
    static double time() { return s_.time; }
    static float deltaTime() { return s_.deltaTime; }
    static double unscaledTime() { return s_.unscaledTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static double Now(TimeMode mode) { return mode == TimeMode::Game ? s_.time : s_.unscaledTime; }
    static float Delta(TimeMode mode) { return mode == TimeMode::Game ? s_.deltaTime : s_.unscaledDeltaTime; }

    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static uint64_t frameCount() { return s_.frameCount; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt; }

    // Loop settings: frames per second to aim for (<= 0: as fast as the platform goes) and
    // vertical sync (0 = off).
    static int targetFrameRate() { return s_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
    static int vSyncCount() { return s_.vSyncCount; }
    static void SetVSyncCount(int count) { s_.vSyncCount = count; }

    // Frame loop only: begin a frame of `frameSeconds` real seconds.
    static void BeginFrame(float frameSeconds);
    static void Reset();

private:
    static inline detail::TimeState s_;
};

}  // namespace engine
