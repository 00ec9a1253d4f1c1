#pragma once
// Steps a benchmark's frames and reports how many heap allocations a steady-state frame makes.
//
//   const int64_t frames = engine::bench::MeasureFrames(state, 10, [] { Step(kFrame); });
//   state.SetItemsProcessed(frames * kTweens);
//
// The warm-up frames run first, unmeasured, so pools and caches reach their working size; then one
// frame runs per benchmark iteration. Sets the "allocs/frame" counter (it should read 0) and
// returns the number of frames measured. Link `bench_support`.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "bench/support/AllocationCounter.h"

namespace engine::bench {

template <class Frame>
int64_t MeasureFrames(benchmark::State& state, int warmUpFrames, Frame&& frame) {
    for (int i = 0; i < warmUpFrames; ++i) frame();
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        AllocationScope scope;
        frame();
        allocations += scope.count();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    return frames;
}

}  // namespace engine::bench
