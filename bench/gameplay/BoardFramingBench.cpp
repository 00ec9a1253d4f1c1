// Placing the level camera at a level start: the columns of every shipped level (the widest board
// the framing ever sees) fitted to a 1080x1920 screen.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "game/content/LevelSceneCamera.h"
#include "game/gameplay/GameplayAssets.h"

namespace {

void BM_BoardFramingFit(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::vector<engine::AssetReport> reports;
    auto assets = GameplayAssets::Load(reports);
    if (!assets) return state.SkipWithError("the game's data did not load");
    // The largest shipped level's board.
    std::vector<const LevelData*> levels;
    size_t biggest = 0;
    for (const LevelData& level : assets->levels) {
        size_t rings = 0;
        for (const LevelStartInfo& stage : level.LevelStartInfos)
            for (const SpawnInfo& s : stage.SpawnInfos) rings += s.ObjectTypes.size();
        if (rings > biggest) {
            biggest = rings;
            levels = {&level};
        }
    }
    engine::Screen::SetSize(1080, 1920);
    engine::Scene scene("Bench", "Bench", 0);
    engine::Node* camera = scene.CreateNode("Camera");
    camera->AddComponent<engine::Camera>()->fieldOfView = 40;
    auto* fit = camera->AddComponent<BoardFraming>();
    fit->columns = BoardFraming::ColumnsOf(levels);
    for (auto _ : state) {
        fit->Fit();
        benchmark::DoNotOptimize(camera->position());
    }
    state.counters["columns"] = static_cast<double>(fit->columns.size());
}
BENCHMARK(BM_BoardFramingFit)->Unit(benchmark::kMicrosecond);

}  // namespace
