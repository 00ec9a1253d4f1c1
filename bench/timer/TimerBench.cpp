// Steady-state cost of the timer step, and proof that it allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "engine/timer/Timer.h"

namespace {

using engine::Timer;
using engine::TimerSystem;

constexpr int kTimers = 10000;
constexpr float kFrame = 1 / 60.f;

template <class Fn>
void MeasureFrames(benchmark::State& state, Fn&& frame) {
    for (int i = 0; i < 30; ++i) frame();  // warm up
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        engine::bench::AllocationScope scope;
        frame();
        allocations += scope.count();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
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
    MeasureFrames(state, [] { TimerSystem::Update(kFrame, kFrame); });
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
    MeasureFrames(state, [] { TimerSystem::Update(kFrame, kFrame); });
    TimerSystem::Clear();
}
BENCHMARK(BM_TimerChurn);

}  // namespace

BENCHMARK_MAIN();
