#pragma once
// Keeps a windowed loop at the target frame rate by sleeping, never by spinning.
//
//   FramePacer pacer;
//   for (;;) { float dt = pacer.BeginFrame(); Engine::Step(dt); ...; pacer.EndFrame(); }

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer();
    // Seconds since the previous frame began, clamped so a stall (debugger, suspended tab)
    // does not become one giant step.
    float BeginFrame();
    // Sleeps out the rest of the frame budget of Time::targetFrameRate (no sleep when <= 0).
    void EndFrame();

    static constexpr float kMaxFrameSeconds = 0.1f;

private:
    Clock::time_point frameStart_;
    Clock::time_point lastStart_;
};

}  // namespace engine
