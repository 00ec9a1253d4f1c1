// Solver speed: states per second of the shortest-win search, and the time to prove each shipped
// level (shortest win and the move-share figures, as `ringmerge-level check` does).

#include <benchmark/benchmark.h>

#include "engine/assets/AssetPaths.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "game/gameplay/rules/Solver.h"

namespace {

// Two kinds of input go through rules::SolveLevel: one hand-made stage, timed at several merge
// slot counts, and the shipped levels, each timed under its own name. The shipped ones are read
// while static objects are initialised, so they are registered by the time main runs. A level that
// fails to load is passed over here and gets no benchmark.
std::vector<std::pair<std::string, LevelData>> ShippedLevels() {
    std::vector<std::pair<std::string, LevelData>> levels;
    engine::ResourceFolder folder("levels");
    std::vector<std::string> names = folder.AssetNames();
    for (const std::string& name : names) {
        engine::AssetReport report;
        if (auto level = LevelDataLoader::Load(folder.FileOf(name), report)) {
            levels.emplace_back(name, *level);
        }
    }
    return levels;
}

// A stage with many open lines: six pillars, six colours, room to move rings around.
LevelData SearchHeavyLevel() {
    // Each letter is one ring: 18 in all, three of each colour. With six pillars limited to 5
    // rings there are 30 places, so 12 start free.
    const char* rows[] = {"RBGO", "PTRB", "GOPT", "RBGO", "PT", ""};
    LevelData level;
    LevelStartInfo& stage = level.LevelStartInfos.emplace_back();
    const ObjectType colours[] = {ObjectType::RedObject,    ObjectType::BlueObject,
                                  ObjectType::GreenObject,  ObjectType::OrangeObject,
                                  ObjectType::PurpleObject, ObjectType::TurquoiseObject};
    // Must stay in the same order as colours, because a letter's position here is the index there:
    // 'T' is at 5, which picks TurquoiseObject.
    const char* letters = "RBGOPT";
    for (const char* row : rows) {
        SpawnInfo& s = stage.SpawnInfos.emplace_back();
        s.PillorLimit = 5;
        for (const char* c = row; *c; ++c) {
            s.ObjectTypes.push_back(colours[std::string(letters).find(*c)]);
        }
    }
    return level;
}

void BM_ShortestSearchStatesPerSecond(benchmark::State& state) {
    LevelData level = SearchHeavyLevel();
    rules::SolveOptions options;
    // Leaves the move-share figures out, so the rate covers the shortest-win search alone.
    options.figures = false;
    options.mergeSlots = static_cast<int>(state.range(0));
    size_t states = 0;
    for (auto _ : state) {
        rules::LevelSolution s = rules::SolveLevel(level, options);
        benchmark::DoNotOptimize(s.minMoves);
        states += s.states;
    }
    // states sums over all iterations, so dividing gives the states of one solve.
    state.counters["states"] = benchmark::Counter(static_cast<double>(states) / state.iterations());
    state.counters["states_per_second"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShortestSearchStatesPerSecond)->Arg(7)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_ProveShippedLevel(benchmark::State& state, LevelData level) {
    rules::SolveOptions options;
    size_t states = 0;
    bool winnable = true;
    for (auto _ : state) {
        rules::LevelSolution s = rules::SolveLevel(level, options);
        // One verdict other than Winnable keeps this false for the rest of the run, and the check
        // after the loop then reports it.
        winnable = winnable && s.verdict == rules::Verdict::Winnable;
        for (const auto& stage : s.stages) states += stage.states + stage.figureStates;
    }
    if (!winnable) state.SkipWithError("not winnable");
    state.counters["states"] = benchmark::Counter(static_cast<double>(states) / state.iterations());
}

const bool registered = [] {
    for (auto& [name, level] : ShippedLevels()) {
        benchmark::RegisterBenchmark(("BM_ProveShippedLevel/" + name).c_str(), BM_ProveShippedLevel,
                                     level)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
