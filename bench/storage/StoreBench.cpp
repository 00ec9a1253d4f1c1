// Latency of store writes and reads. Every SQLite set is a durable commit (a log sync), so its
// time is mostly the disk's; set RINGMERGE_BENCH_STORE_DIR to measure on another disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/storage/BackgroundStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/services/PlayerStore.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        const char* dir = std::getenv("RINGMERGE_BENCH_STORE_DIR");
        fs::path base = dir ? fs::path(dir) : fs::temp_directory_path();
        std::string pattern = (base / "ringmerge-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

enum Backend { kMemory, kSqlite };

struct OpenedStore {
    BenchFolder folder;
    std::unique_ptr<engine::KeyValueStore> store;
};

std::unique_ptr<OpenedStore> Open(Backend backend) {
    auto opened = std::make_unique<OpenedStore>();
    if (backend == kMemory) {
        opened->store = std::make_unique<engine::MemoryStore>();
    } else if (!opened->folder.path.empty()) {
        opened->store = engine::SqliteStore::Open(opened->folder.path / "prefs.db");
    }
    return opened;
}

// One key rewritten with a changing value, as a currency counter is on every earn.
template <class Set>
void MeasureSets(benchmark::State& state, Set&& set) {
    auto opened = Open(static_cast<Backend>(state.range(0)));
    if (!opened->store) {
        state.SkipWithError("could not open the store");
        return;
    }
    engine::KeyValueStore& store = *opened->store;
    for (int i = 0; i < 10; ++i) set(store, i);  // table created, statements warm
    size_t allocations = 0;
    int64_t n = 0;
    for (auto _ : state) {
        engine::bench::AllocationScope scope;
        if (!set(store, static_cast<int>(n))) state.SkipWithError("set failed");
        allocations += scope.count();
        ++n;
    }
    state.counters["allocs/set"] = static_cast<double>(allocations) / static_cast<double>(n);
    state.SetLabel(state.range(0) == kMemory ? "memory" : "sqlite file");
}

void BM_StoreSetInt(benchmark::State& state) {
    MeasureSets(state, [](engine::KeyValueStore& s, int i) { return s.SetInt("Currency0", i); });
}

void BM_StoreSetString(benchmark::State& state) {
    // The value changes every time: SQLite skips rewriting a row that stays the same.
    std::string list = "{\"levels\":[9,3,5,2,8,4,7,6]}";
    MeasureSets(state, [&](engine::KeyValueStore& s, int i) {
        list[11] = static_cast<char>('0' + i % 10);
        return s.SetString("LevelList", list);
    });
}

void BM_StoreGetInt(benchmark::State& state) {
    auto opened = Open(static_cast<Backend>(state.range(0)));
    if (!opened->store) {
        state.SkipWithError("could not open the store");
        return;
    }
    opened->store->SetInt("Level", 12);
    for (auto _ : state) benchmark::DoNotOptimize(opened->store->GetInt("Level"));
    state.SetLabel(state.range(0) == kMemory ? "memory" : "sqlite file");
}

// The writes of a level end (level, coins, settings) on the SQLite file: one commit each, one
// batch, or handed to the background writer (main-thread time of the sets only; the commit runs
// on the writer's thread, waited for outside the measurement).
enum EndOfLevel { kOneCommitEach, kOneBatch, kInTheBackground };

void BM_StoreLevelEndWrites(benchmark::State& state) {
    auto opened = Open(kSqlite);
    if (!opened->store) return state.SkipWithError("could not open the store");
    const auto how = static_cast<EndOfLevel>(state.range(0));
    engine::BackgroundStore* background = nullptr;
    if (how == kInTheBackground) {
        auto wrapped = std::make_unique<engine::BackgroundStore>(std::move(opened->store));
        background = wrapped.get();
        opened->store = std::move(wrapped);
    }
    engine::KeyValueStore& store = *opened->store;
    std::string settings = "{\"music\":true,\"sound\":true,\"vibration\":0}";
    int n = 0;
    auto levelEnd = [&] {
        settings[settings.size() - 2] = static_cast<char>('0' + n % 10);
        bool ok = store.SetInt("Level", n) && store.SetInt("Currency0", 10 * n) &&
                  store.SetString("Settings", settings);
        ++n;
        return ok;
    };
    for (int i = 0; i < 5; ++i) levelEnd();
    if (background) background->WaitSaved();
    for (auto _ : state) {
        bool ok;
        if (how == kOneBatch) {
            engine::KeyValueStore::Batch batch(store);
            ok = levelEnd() && batch.Commit();
        } else {
            ok = levelEnd();
        }
        if (!ok) state.SkipWithError("a write failed");
        if (background) {
            state.PauseTiming();
            background->WaitSaved();
            state.ResumeTiming();
        }
    }
    state.SetLabel(how == kOneCommitEach ? "one commit each"
                   : how == kOneBatch    ? "one batch"
                                         : "background writer");
}
BENCHMARK(BM_StoreLevelEndWrites)
    ->Arg(kOneCommitEach)
    ->Arg(kOneBatch)
    ->Arg(kInTheBackground)
    ->Unit(benchmark::kMicrosecond);

// The game's own level end on the SQLite file, as GameManager and the currency pay it: ten coin
// payments of the win reward, a switch flipped during the level, then the new level and its
// rebuilt order in one batch. Synchronous: each payment and the switch a commit of its own, the
// batch one more (twelve log syncs on the frame). In the background, with the game's commit
// delay: main-thread time only; the one transaction the batch closes is waited for outside the
// measurement.
enum GameStore { kSynchronousFile, kGameBackgroundWriter };

void BM_StoreGameLevelEnd(benchmark::State& state) {
    auto opened = Open(kSqlite);
    if (!opened->store) return state.SkipWithError("could not open the store");
    const auto how = static_cast<GameStore>(state.range(0));
    engine::BackgroundStore* background = nullptr;
    if (how == kGameBackgroundWriter) {
        auto wrapped = std::make_unique<engine::BackgroundStore>(
            std::move(opened->store),
            std::chrono::duration_cast<std::chrono::milliseconds>(PlayerStore::kCommitDelay));
        background = wrapped.get();
        opened->store = std::move(wrapped);
    }
    engine::KeyValueStore& store = *opened->store;
    std::string list = "{\"levels\":[9,3,5,2,8,4,7,6,0,1,10,11,12,13,14,15,16,17,18,19]}";
    int level = 0, coins = 0;
    auto levelEnd = [&] {
        bool ok = store.SetInt("SoundFxState", level % 2);
        for (int payment = 0; payment < 10; ++payment)
            ok = store.SetInt("Currency0", coins += 5) && ok;
        engine::KeyValueStore::Batch batch(store);
        ok = store.SetInt("Level", ++level) && ok;
        list[11] = static_cast<char>('0' + level % 10);
        ok = store.SetString("LevelList", list) && ok;
        return batch.Commit() && ok;
    };
    for (int i = 0; i < 3; ++i) levelEnd();
    if (background) background->WaitSaved();
    size_t allocations = 0;
    int64_t n = 0;
    for (auto _ : state) {
        engine::bench::AllocationScope scope;
        if (!levelEnd()) state.SkipWithError("a write failed");
        allocations += scope.count();
        ++n;
        if (background) {
            state.PauseTiming();
            background->WaitSaved();
            state.ResumeTiming();
        }
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(n);
    state.SetLabel(how == kSynchronousFile ? "synchronous file (twelve commits)"
                                           : "background writer (one commit, off the frame)");
}
BENCHMARK(BM_StoreGameLevelEnd)
    ->Arg(kSynchronousFile)
    ->Arg(kGameBackgroundWriter)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_StoreSetInt)->Arg(kMemory)->Arg(kSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSetString)->Arg(kMemory)->Arg(kSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreGetInt)->Arg(kMemory)->Arg(kSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
