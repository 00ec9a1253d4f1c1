#pragma once
// Timers: one-shots, repeating intervals and per-frame streams, run in the frame's timer phase.
//
//   mergeTimer = engine::Timer::After(0.2, [this] { Merge(); }).BindTo(this);
//   pay = engine::Timer::Interval(0.05, [] { Earn(5); }, /*ticks=*/10).BindTo(this);
//   spin = engine::Timer::EveryFrame([this] { Spin(); }).BindTo(this);
//   mergeTimer.Dispose();   // safe at any time, also after the timer has ended
//
// Clocks: After and Interval count game time (scaled, stands still at time scale 0) unless
// SetTimeMode(TimeMode::Unscaled). EveryFrame fires once per frame whatever the clock.
// Timing: seconds count from the moment the timer is made; it fires in the first timer phase at
// which that much time has passed (with a microsecond of slack, so 0.2 s at 60 fps is exactly
// the 12th frame). Intervals fire first after one period and stay on their schedule (no drift);
// a long frame fires every tick it covered, up to kMaxCatchUp, then the schedule restarts from
// now. A duration of 0 or less fires in the next timer phase.
// Binding: a timer bound to a component is dropped without firing once that component stops
// being live (its node deactivated or destroyed, or it is disabled), even if it comes back.
// Binding to a component that is not live drops the timer at once.
// Handles are ids checked against a generation: a handle outlives its timer safely.

#include <cstdint>
#include <functional>

#include "engine/core/Time.h"

namespace engine {

class Component;

class Timer {
public:
    Timer() = default;

    static constexpr int kUnlimited = -1;
    static constexpr int kMaxCatchUp = 16;

    static Timer After(double seconds, std::function<void()> action);
    static Timer Interval(double period, std::function<void()> action, int ticks = kUnlimited);
    static Timer EveryFrame(std::function<void()> action);

    Timer& BindTo(Component* owner);
    Timer& SetTimeMode(TimeMode mode);

    void Dispose();
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Timer&) const = default;

private:
    friend struct TimerAccess;
    Timer(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: never a live timer
};

// Runs every timer once per frame.
//
//   engine::TimerSystem::Install();                     // once; later calls do nothing
//   engine::TimerSystem::Update(1 / 60.f, 1 / 60.f);    // tests and benchmarks: one step by hand
//
// Installed, the clocks take the frame's deltas at the start of each frame and timers fire in the
// timer phase. Timers made while timers fire take part from the next step. In the steady state a
// step allocates nothing: timers live in a pool reused after they end.
class TimerSystem {
public:
    static void Install();
    static void Update(float gameDelta, float unscaledDelta);
    // Drops every timer without firing (tests, shutdown).
    static void Clear();
    static size_t activeCount();
    static void Reserve(size_t timers);
};

}  // namespace engine
