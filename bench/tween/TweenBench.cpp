// Steady-state cost of the tween step, and proof that it allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/MeasureFrames.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Tween;
using engine::TweenSystem;
using engine::Vec3;

constexpr int kTweens = 10000;
constexpr float kFrame = 1 / 60.f;

enum Kind { kMove, kJump, kPunch, kFloat };

// Steps the tweens frame by frame; reports allocations per frame (should be 0).
void MeasureTweenFrames(benchmark::State& state) {
    const int64_t frames =
        engine::bench::MeasureFrames(state, 10, [] { TweenSystem::Update(kFrame, kFrame); });
    state.counters["tweens"] = static_cast<double>(TweenSystem::activeCount());
    state.SetItemsProcessed(frames * kTweens);
}

// 10,000 long-running tweens, all stepping every frame.
void BM_TweenUpdate(benchmark::State& state) {
    TweenSystem::Clear();
    engine::Scene scene("Bench", "Bench", 0);
    std::vector<float> values(kTweens);
    const auto kind = static_cast<Kind>(state.range(0));
    for (int i = 0; i < kTweens; ++i) {
        engine::Node* n = scene.CreateNode("N");
        const Vec3 to{static_cast<float>(i), 1, 2};
        switch (kind) {
            case kMove:
                Tween::Move(n, to, 1e6f).SetEase(engine::Ease::InOutSine);
                break;
            case kJump:
                Tween::Jump(n, to, 2, 1, 1e6f);
                break;
            case kPunch:
                Tween::PunchScale(n, {0.2f, 0.2f, 0.2f}, 1e6f, 6, 1);
                break;
            case kFloat:
                Tween::Value(0, 1, 1e6f, [v = &values[i]](float x) { *v = x; });
                break;
        }
    }
    MeasureTweenFrames(state);
    benchmark::DoNotOptimize(values.data());
    TweenSystem::Clear();
}
BENCHMARK(BM_TweenUpdate)->ArgName("kind")->Arg(kMove)->Arg(kJump)->Arg(kPunch)->Arg(kFloat);

// 65,536 float tweens writing into plain floats: the size a busy screen of UI and effects reaches.
void BM_FloatTweens64k(benchmark::State& state) {
    constexpr int kCount = 65536;
    TweenSystem::Clear();
    TweenSystem::Reserve(kCount);
    std::vector<float> values(kCount);
    for (int i = 0; i < kCount; ++i)
        Tween::Value(0, static_cast<float>(i), 1e6f, [v = &values[i]](float x) {
            *v = x;
        }).SetEase(engine::Ease::OutQuad);
    const int64_t frames =
        engine::bench::MeasureFrames(state, 10, [] { TweenSystem::Update(kFrame, kFrame); });
    state.counters["tweens"] = static_cast<double>(TweenSystem::activeCount());
    state.SetItemsProcessed(frames * kCount);
    benchmark::DoNotOptimize(values.data());
    TweenSystem::Clear();
}
BENCHMARK(BM_FloatTweens64k)->Unit(benchmark::kMicrosecond);

void Restart(engine::Node* n) {
    Tween::LocalMove(n, {n->localPosition().x + 1, 0, 0}, 0.1f).OnComplete([n] { Restart(n); });
}

// 10,000 short tweens that end and start again from their completion: the pool is reused.
void BM_TweenChurn(benchmark::State& state) {
    TweenSystem::Clear();
    engine::Scene scene("Bench", "Bench", 0);
    for (int i = 0; i < kTweens; ++i) Restart(scene.CreateNode("N"));
    MeasureTweenFrames(state);
    TweenSystem::Clear();
}
BENCHMARK(BM_TweenChurn);

}  // namespace

BENCHMARK_MAIN();
