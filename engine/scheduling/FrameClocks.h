#pragma once
// A game clock and an unscaled clock for a system that schedules work on them (timers, tweens).
//
//   engine::FrameClocks clocks;
//   clocks.FollowFrameLoop();                 // once: takes each frame's deltas as it starts
//   clocks.Advance(1 / 60.f, 1 / 60.f);       // or by hand (tests, benchmarks)
//   if (clocks.Reached(TimeMode::Game, due)) Fire();
//
// The readings only ever grow: a negative delta counts as none. Each system keeps its own pair,
// so stepping one by hand leaves the others where they are.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

class FrameClocks {
public:
    // Readings add up float frame times, which can fall a hair short of their sum (ten frames of
    // 1/50 s): with a microsecond of slack a due time is reached on the frame that ends it.
    static constexpr double kSlack = 1e-6;

    double Now(TimeMode mode) const { return seconds_[Slot(mode)]; }
    bool Reached(TimeMode mode, double at) const { return Now(mode) + kSlack >= at; }

    void Advance(float gameDelta, float unscaledDelta) {
        seconds_[Slot(TimeMode::Game)] += gameDelta > 0 ? gameDelta : 0;
        seconds_[Slot(TimeMode::Unscaled)] += unscaledDelta > 0 ? unscaledDelta : 0;
    }

    // Advances in the input phase of every frame, so work made anywhere in a frame counts its
    // time from that frame on. The clocks must outlive the frame loop (keep them in static state).
    void FollowFrameLoop() {
        Engine::AddSystem(FramePhase::Input,
                          [this] { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }

private:
    static int Slot(TimeMode mode) { return mode == TimeMode::Game ? 0 : 1; }

    double seconds_[2] = {0, 0};
};

}  // namespace engine
