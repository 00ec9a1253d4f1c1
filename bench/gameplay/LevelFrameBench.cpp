// One full frame of a level with 60 rings in the air and one ring carried by the pointer: the
// manager scene and level scene as the game builds them, every frame system running.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/MeasureFrames.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerInput.h"
#include "engine/timer/Timer.h"
#include "engine/tween/TweenSystem.h"
#include "game/app/MainManager.h"
#include "game/content/ManagerScene.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/SelectObjectAndMovingSystem.h"
#include "game/services/ScriptablePooling.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPillars = 16;
constexpr int kRingsPerPillar = 4;  // 64 rings: 60 in the air, the rest on their pillars

std::shared_ptr<LevelData> BigLevel() {
    auto level = std::make_shared<LevelData>();
    LevelStartInfo& stage = level->LevelStartInfos.emplace_back();
    for (int i = 0; i < kPillars; ++i) {
        SpawnInfo& s = stage.SpawnInfos.emplace_back();
        s.SpawnPosition = {-2.4f + 0.6f * static_cast<float>(i % 9), 0, i < 9 ? 1.6f : 0.0f};
        s.PillorLimit = 8;
        for (int k = 0; k < kRingsPerPillar; ++k)
            s.ObjectTypes.push_back(static_cast<ObjectType>(1 + (i + k) % kObjectTypeColourCount));
    }
    return level;
}

bool Boot() {
    engine::Log::SetStderrEnabled(false);
    std::vector<engine::AssetReport> reports;
    GameContent content;
    content.assets = GameplayAssets::Load(reports);
    engine::AssetReport poolReport;
    auto table = Zavo::Managers::Pool::LoadScriptablePooling(poolReport);
    if (!content.assets || !table) return false;
    content.poolTable =
        std::make_shared<const Zavo::Managers::Pool::ScriptablePooling>(std::move(*table));
    // Jumps that last far longer than the benchmark keep every ring in the air.
    content.assets->gameFeelData.JumpToBaseObjectMoveData.Time = 1e6f;
    content.directLevel = BigLevel();

    engine::Engine::Reset();
    engine::TweenSystem::Install();
    engine::TimerSystem::Install();
    static const int pointer = engine::PointerInput::AttachToFrameLoop();
    (void)pointer;
    engine::PointerInput::Primary().Reset();
    Zavo::Managers::MainManager::ResetStartupForTests();
    RegisterGameScenes(content);
    engine::SceneManager::LoadScene(kEmptySceneName, engine::LoadSceneMode::Single);
    for (int i = 0; i < 120 && BoardQuery::PillarCount(0) == 0; ++i) engine::Engine::Step(kFrame);
    return BoardQuery::PillarCount(0) == kPillars;
}

void BM_LevelFrameWithSixtyRingsInMotion(benchmark::State& state) {
    if (!Boot()) {
        state.SkipWithError("the level did not boot");
        return;
    }
    // Send the top ring of every pillar, then the next ones, on a long jump to another pillar.
    int flying = 0;
    for (int round = 0; round < kRingsPerPillar && flying < 60; ++round) {
        for (int i = 0; i < kPillars && flying < 60; ++i) {
            BaseObject* from = BoardQuery::Pillar(0, i);
            BaseObject* to = BoardQuery::Pillar(0, (i + 5) % kPillars);
            if (MovingObject* ring = from->GetMovingObject()) {
                ring->MoveToBaseObject(to->MovingObjectAdd(ring));
                ring->BaseObject = to;
                ++flying;
            }
        }
    }
    // A ring carried over the board: rays, drop target and marker every frame.
    engine::Camera* camera = engine::Camera::main();
    auto screen = [&](engine::Vec3 p) {
        const engine::Vec3 s = camera->WorldToScreenPoint(p);
        return engine::Vec2{s.x, s.y};
    };
    const engine::Vec2 a = screen(*BoardQuery::PillarColliderCenter(0, 0));
    const engine::Vec2 b = screen(*BoardQuery::PillarColliderCenter(0, 8));
    engine::PointerInput::Primary().Press(a.x, a.y);
    for (int i = 0; i < 60; ++i)
        engine::Engine::Step(kFrame);  // past the tap threshold; punches end

    int64_t frame = 0;
    engine::bench::MeasureFrames(state, 0, [&] {
        const float t = static_cast<float>(frame++ % 120) / 120.0f;
        const engine::Vec2 p = a + (b - a) * (t < 0.5f ? 2 * t : 2 - 2 * t);
        engine::PointerInput::Primary().Move(p.x, p.y);
        engine::Engine::Step(kFrame);
    });
    auto* control = engine::SceneManager::FindComponent<SelectObjectAndMovingSystem>();
    state.counters["rings in flight"] = flying;
    state.counters["carrying"] = control && control->selectedObject() ? 1 : 0;
    engine::Engine::Reset();
}
BENCHMARK(BM_LevelFrameWithSixtyRingsInMotion);

}  // namespace

BENCHMARK_MAIN();
