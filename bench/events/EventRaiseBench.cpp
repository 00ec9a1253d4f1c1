// Raising a bus event with 1, 10 and 100 listeners, against a baseline that copies the
// listener list before every raise (the obvious way to survive changes made by a listener).

#include <benchmark/benchmark.h>

#include <tuple>
#include <type_traits>
#include <vector>

#include "bench/events/MemberPointerCallback.h"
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
        bus.Register(EventTypes::MergeMovingObject, EventAction::Bind<&Listener::OnEvent>(&t));
    bus.InvokeEvent(EventTypes::MergeMovingObject);  // warm

    engine::bench::AllocationScope scope;
    for (auto _ : state) bus.InvokeEvent(EventTypes::MergeMovingObject);
    state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(scope.count()) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(targets.front().calls);
}

// The same listeners as callbacks of the kind the game registered before (member-function pointers
// behind a per-class invoker) in a plain vector, copied before each raise.
void BM_CopyTheListRaise(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    std::vector<Listener> targets(static_cast<size_t>(listeners));
    std::vector<baseline::MemberPointerCallback<EventArgs>> list;
    for (auto& t : targets) list.emplace_back(&t, &Listener::OnEvent);

    engine::bench::AllocationScope scope;
    for (auto _ : state) {
        std::vector<baseline::MemberPointerCallback<EventArgs>> snapshot = list;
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

// Ten listeners of ten classes: no two neighbours share an operation, so each call is a call of
// its own (the worst case of a list of ten), against the same ten copied before each raise.
template <int N>
struct Distinct {
    int calls = 0;
    void OnEvent(EventArgs*) { calls += N + 1; }
};
using TenDistinct = std::tuple<Distinct<0>, Distinct<1>, Distinct<2>, Distinct<3>, Distinct<4>,
                               Distinct<5>, Distinct<6>, Distinct<7>, Distinct<8>, Distinct<9>>;

void BM_BusRaiseMixed(benchmark::State& state) {
    TenDistinct targets;
    EventManager bus;
    bus.Initialize();
    std::apply(
        [&](auto&... t) {
            (bus.Register(EventTypes::MergeMovingObject,
                          EventAction::Bind<&std::remove_reference_t<decltype(t)>::OnEvent>(&t)),
             ...);
        },
        targets);
    bus.InvokeEvent(EventTypes::MergeMovingObject);  // warm

    engine::bench::AllocationScope scope;
    for (auto _ : state) bus.InvokeEvent(EventTypes::MergeMovingObject);
    state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(scope.count()) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(std::get<0>(targets).calls);
}

void BM_CopyTheListRaiseMixed(benchmark::State& state) {
    TenDistinct targets;
    std::vector<baseline::MemberPointerCallback<EventArgs>> list;
    std::apply(
        [&](auto&... t) {
            (list.emplace_back(&t, &std::remove_reference_t<decltype(t)>::OnEvent), ...);
        },
        targets);

    engine::bench::AllocationScope scope;
    for (auto _ : state) {
        std::vector<baseline::MemberPointerCallback<EventArgs>> snapshot = list;
        for (const auto& callback : snapshot) callback(nullptr);
    }
    state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(scope.count()) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(std::get<0>(targets).calls);
}

// A payload-carrying raise with the trace hook unset versus set to a no-op.
void BM_BusRaiseWithHook(benchmark::State& state) {
    Listener target;
    EventManager bus;
    bus.Initialize();
    bus.Register(EventTypes::LevelStart, EventAction::Bind<&Listener::OnEvent>(&target));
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
BENCHMARK(BM_BusRaiseMixed);
BENCHMARK(BM_CopyTheListRaiseMixed);
BENCHMARK(BM_ListenerCallsOnly)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_BusRaiseWithHook)->Arg(0)->Arg(1);
BENCHMARK_MAIN();
