// Raising a bus event with 1, 10 and 100 listeners, against a baseline that copies the
// listener list before every raise (the obvious way to survive changes made by a listener).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "game/events/EventManager.h"

namespace {

using namespace Zavo::Managers::Events;

struct Listener {
    int calls = 0;
    void OnEvent(EventArgs*) { ++calls; }
};

void BM_BusRaise(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    std::vector<Listener> targets(static_cast<size_t>(listeners));
    EventManager bus;
    bus.Initialize();
    for (auto& t : targets)
        bus.Register(EventTypes::MergeMovingObject, EventAction(&t, &Listener::OnEvent));
    bus.InvokeEvent(EventTypes::MergeMovingObject);  // warm

    engine::bench::AllocationScope scope;
    for (auto _ : state) bus.InvokeEvent(EventTypes::MergeMovingObject);
    state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(scope.count()) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(targets.front().calls);
}

// The same callbacks in a plain vector, copied before each raise.
void BM_CopyTheListRaise(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    std::vector<Listener> targets(static_cast<size_t>(listeners));
    std::vector<EventAction> list;
    for (auto& t : targets) list.emplace_back(&t, &Listener::OnEvent);

    engine::bench::AllocationScope scope;
    for (auto _ : state) {
        std::vector<EventAction> snapshot = list;
        for (const auto& callback : snapshot) callback(nullptr);
    }
    state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(scope.count()) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(targets.front().calls);
}

// The floor under both: the same listeners called through their member pointers in a plain loop,
// with no bus at all. What a raise costs beyond this is the bus's own overhead.
void BM_ListenerCallsOnly(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    std::vector<Listener> targets(static_cast<size_t>(listeners));
    void (Listener::*operation)(EventArgs*) = &Listener::OnEvent;
    benchmark::DoNotOptimize(operation);
    for (auto _ : state) {
        for (auto& t : targets) (t.*operation)(nullptr);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(targets.front().calls);
}

// A payload-carrying raise with the trace hook unset versus set to a no-op.
void BM_BusRaiseWithHook(benchmark::State& state) {
    Listener target;
    EventManager bus;
    bus.Initialize();
    bus.Register(EventTypes::LevelStart, EventAction(&target, &Listener::OnEvent));
    IntArgs args(3);
    int hooked = 0;
    if (state.range(0))
        EventManager::SetRaiseHook(
            [](void* c, EventTypes, const EventArgs*) { ++*static_cast<int*>(c); }, &hooked);
    for (auto _ : state) bus.InvokeEvent(EventTypes::LevelStart, &args);
    EventManager::SetRaiseHook(nullptr, nullptr);
    benchmark::DoNotOptimize(hooked);
}

}  // namespace

BENCHMARK(BM_BusRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_CopyTheListRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_ListenerCallsOnly)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BusRaiseWithHook)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
