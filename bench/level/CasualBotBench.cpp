// Casual-player speed: games per second on shipped levels of each kind. The generator plays a
// few hundred games per candidate, so this bounds how fast levels can be made to a loss target.

#include <benchmark/benchmark.h>

#include "engine/assets/AssetPaths.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "tools/level/CasualBot.h"

namespace {

void BM_CasualGamesPerSecond(benchmark::State& state, const char* name) {
    engine::AssetReport report;
    std::optional<LevelData> level =
        LevelDataLoader::Load(engine::ResourceFolder("levels").FileOf(name), report);
    if (!level) {
        state.SkipWithError(report.Text().c_str());
        return;
    }
    CasualBotOptions bot;
    bot.plays = 100;
    long long games = 0, moves = 0;
    for (auto _ : state) {
        CasualRecord r = PlayCasually(*level, bot);
        benchmark::DoNotOptimize(r.losses);
        games += r.plays;
        moves += r.moves;
    }
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["moves_per_game"] =
        benchmark::Counter(static_cast<double>(moves) / static_cast<double>(games ? games : 1));
}
// A teaching level, three stages of four colours, buried rings, and the hardest.
BENCHMARK_CAPTURE(BM_CasualGamesPerSecond, Level3, "Level3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CasualGamesPerSecond, Level26, "Level26")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CasualGamesPerSecond, Level84, "Level84")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CasualGamesPerSecond, Level98, "Level98")->Unit(benchmark::kMillisecond);

}  // namespace
