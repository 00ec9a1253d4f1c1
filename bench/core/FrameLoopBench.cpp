/*
 * Times whole engine steps over a loaded scene in steady state: the scene is built and stepped
 * once, routines are started on its first root's component, and only then are frames measured.
 */
#include <benchmark/benchmark.h>

#include "bench/support/MeasureFrames.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Routine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void OnUpdate() override {
        angle += 1;
        // The angle differs on each update, so the node gets a new rotation every frame.
        node()->SetLocalEulerAngles({0, angle, 0});
    }
};

engine::Routine Ticker(int* ticks) {
    // Never finishes, so the number of running routines holds steady throughout the measurement.
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame();
    }
}

// One steady-state frame with 1,000 updating components and 100 running routines.
void BM_FrameLoopSteadyState(benchmark::State& state) {
    engine::Engine::Reset();
    int ticks = 0;
    engine::SceneManager::Register("Bench", "Bench", [&](engine::Scene& s) {
        for (int i = 0; i < 1000; ++i) s.CreateNode("N")->AddComponent<Spinner>();
    });
    engine::SceneManager::LoadScene("Bench");
    engine::Engine::Step(1 / 60.f);
    auto* host = engine::SceneManager::GetSceneAt(0)->root(0)->GetComponent<Spinner>();
    for (int i = 0; i < 100; ++i) host->StartRoutine(Ticker(&ticks));
    engine::bench::MeasureFrames(state, 10, [] { engine::Engine::Step(1 / 60.f); });
    // Runs while ticks is still in scope, as the endless routines hold its address.
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameLoopSteadyState);

}  // namespace

BENCHMARK_MAIN();
