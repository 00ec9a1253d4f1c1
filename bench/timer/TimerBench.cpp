// Steady-state cost of the timer step, and proof that it allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/support/MeasureFrames.h"
#include "engine/timer/Timer.h"

namespace {

using engine::Timer;
using engine::TimerSystem;

constexpr int kTimers = 10000;
constexpr float kFrame = 1 / 60.f;

// Steps the timers frame by frame; reports allocations per frame (should be 0).
void MeasureTimerFrames(benchmark::State& state) {
    const int64_t frames =
        engine::bench::MeasureFrames(state, 30, [] { TimerSystem::Update(kFrame, kFrame); });
    state.counters["timers"] = static_cast<double>(TimerSystem::activeCount());
    state.SetItemsProcessed(frames * kTimers);
}

int g_fired = 0;

// 10,000 timers: intervals of 1 to 30 frames (a share fire every frame), or per-frame streams.
void BM_TimerUpdate(benchmark::State& state) {
    TimerSystem::Clear();
    const bool everyFrame = state.range(0) != 0;
    for (int i = 0; i < kTimers; ++i) {
        if (everyFrame)
            Timer::EveryFrame([] { ++g_fired; });
        else
            Timer::Interval((1 + i % 30) * kFrame, [] { ++g_fired; });
    }
    MeasureTimerFrames(state);
    benchmark::DoNotOptimize(g_fired);
    TimerSystem::Clear();
}
BENCHMARK(BM_TimerUpdate)->ArgName("everyFrame")->Arg(0)->Arg(1);

void Rearm(int frames) {
    Timer::After(frames * kFrame, [frames] { Rearm(frames); });
}

// 10,000 one-shots that start again when they fire: ends and starts reuse the pool.
void BM_TimerChurn(benchmark::State& state) {
    TimerSystem::Clear();
    for (int i = 0; i < kTimers; ++i) Rearm(1 + i % 12);
    MeasureTimerFrames(state);
    TimerSystem::Clear();
}
BENCHMARK(BM_TimerChurn);

}  // namespace

BENCHMARK_MAIN();
