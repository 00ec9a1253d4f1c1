#pragma once
// Holds a loop driven by the display's refresh (the browser's animation frames) to
// Time::targetFrameRate: on a 90, 120 or 144 Hz screen some refreshes are skipped so the game
// still steps about 60 times a second, without waiting anywhere.
//
//   engine::FrameGate gate;
//   void OnAnimationFrame(double nowMs) {
//       if (!gate.Due(nowMs, Time::targetFrameRate())) return;   // keep the last picture
//       Engine::Step(gate.deltaSeconds());
//   }

namespace engine {

class FrameGate {
public:
    // Whether a frame should be stepped at `nowMs`; fps <= 0 lets every refresh through.
    bool Due(double nowMs, int fps);
    // Seconds since the previous stepped frame (1/60 for the first), clamped like FramePacer.
    float deltaSeconds() const { return delta_; }

    // A refresh this close to the deadline counts as on time: refresh stamps jitter.
    static constexpr double kEarlyMs = 2.0;

private:
    double lastMs_ = -1;
    double dueMs_ = 0;
    float delta_ = 1.0f / 60;
};

}  // namespace engine
