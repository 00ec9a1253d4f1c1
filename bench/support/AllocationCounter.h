#pragma once
// Counts heap allocations made by the process, so a benchmark can report how many a steady-state
// frame makes (the answer should be zero) and a test can check that a path makes none.
//
//   engine::bench::AllocationScope scope;
//   ... one frame ...
//   state.counters["allocs/frame"] = scope.count();
//
// Link `bench_support` into the benchmark (or compile AllocationCounter.cpp into the test): it
// replaces the global operator new.

#include <cstddef>

namespace engine::bench {

size_t AllocationCount();

class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    size_t count() const { return AllocationCount() - start_; }

private:
    size_t start_;
};

}  // namespace engine::bench
