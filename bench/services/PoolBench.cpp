// Cost of taking from and giving back to the object pool, of the end-of-level reset, and of
// playing a sound; each with its heap allocations (the steady state should make none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/BufferAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/app/EditorGameSettings.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameMixer.h"
#include "game/services/PoolingManager.h"

namespace {

using Zavo::Managers::AudioManager;
using Zavo::Managers::MainManager;
using Zavo::Managers::Pool::PoolElement;
using Zavo::Managers::Pool::PoolingManager;
using Zavo::Managers::Pool::ScriptablePooling;

// Sets up just enough of the game for the pool and the audio manager to run: a scene with the
// manager hub, an empty level node, and a pool whose ring is a bare node with a PoolElement. Each
// benchmark builds its own World, warms up the path it measures, then counts allocations inside
// the timed loop. The engine, the template registry and the startup state are shared by the whole
// process, so they are reset on the way in and cleaned up on the way out, and two Worlds must not
// be alive at once.
struct World {
    EditorGameSettings settings;
    MainManager* hub = nullptr;
    engine::Node* managers = nullptr;
    engine::Node* level = nullptr;
    PoolingManager* pool = nullptr;

    World() {
        engine::Engine::Reset();
        MainManager::ResetStartupForTests();
        engine::TemplateRegistry::Shared().Register("BenchRing", [](engine::Node* parent) {
            engine::Node* n = parent->CreateChild("Ring");
            n->AddComponent<PoolElement>();
            return n;
        });
        // Builds nothing, so loading a scene by this name adds no nodes.
        engine::SceneManager::Register("LevelLoaderScene", "Scenes/LevelLoaderScene",
                                       [](engine::Scene&) {});
        // The callback fills this object's fields through this, so a World must stay where it was
        // constructed.
        engine::SceneManager::Register("ManagerScene", "Scenes/ManagerScene",
                                       [this](engine::Scene& s) {
                                           managers = s.CreateNode("Managers");
                                           hub = managers->AddComponent<MainManager>();
                                           hub->SetEditorGameSettings(&settings);
                                           level = s.CreateNode("Level");
                                       });
        engine::SceneManager::LoadScene("ManagerScene", engine::LoadSceneMode::Additive);
        // managers, hub and level are null until the scene's builder has run, and the lines below
        // use them.
        engine::Engine::Step(1 / 60.f);
        auto table = std::make_shared<ScriptablePooling>();
        table->poolObjects.resize(kPoolIDCount);
        // Entries are found by position: entry i carries the name of PoolID i. The ring's entry is
        // then replaced as a whole, name included.
        for (size_t i = 0; i < kPoolIDCount; ++i)
            table->poolObjects[i].poolName = std::string(PoolIDName(static_cast<PoolID>(i)));
        table->poolObjects[size_t(PoolID::TorusObject)] = {{"BenchRing"}, "TorusObject", 80, true};
        pool = managers->AddComponent<PoolingManager>();
        pool->SetPoolingData(table);
        pool->SetPoolParent(managers->CreateChild("PoolRoot"));
        hub->SetPoolingManager(pool);
        // Comes last, once the pool has its table and its parent node and the hub knows the pool.
        pool->Initialize();
    }
    ~World() {
        // Goes first, while settings, which the hub was given by address, and the ring template
        // still exist.
        engine::Engine::Reset();
        engine::TemplateRegistry::Shared().Unregister("BenchRing");
        MainManager::ResetStartupForTests();
    }
};

// One ring taken and handed back by its own deactivation, as a merged ring goes.
void BM_PoolTakeAndReturn(benchmark::State& state) {
    World world;
    // A hundred rounds before the loop, so that first-use allocations stay out of the count.
    for (int warm = 0; warm < 100; ++warm)
        world.pool->GetObjectById(PoolID::TorusObject)->GetComponent<PoolElement>()->Deactivator();
    size_t allocations = 0;
    int64_t pairs = 0;
    for (auto _ : state) {
        engine::bench::AllocationScope scope;
        // Position, rotation and scale are passed too, so the measured take includes placing the
        // ring, which the warm-up does not do.
        engine::Node* ring = world.pool->GetObjectById(PoolID::TorusObject, engine::Vec3{1, 2, 3},
                                                       engine::Quat{}, engine::Vec3{1, 1, 1});
        ring->GetComponent<PoolElement>()->Deactivator();
        allocations += scope.count();
        ++pairs;
    }
    state.counters["allocs/pair"] = double(allocations) / double(pairs);
    state.SetItemsProcessed(pairs);
}
BENCHMARK(BM_PoolTakeAndReturn);

// A level's worth of rings taken and moved under the level, then the end-of-level reset.
void BM_PoolLevelAndReset(benchmark::State& state) {
    World world;
    const int rings = int(state.range(0));
    Zavo::Managers::Events::EventManager* bus = world.hub->EventManager();
    size_t allocations = 0;
    int64_t levels = 0;
    // Two whole levels, with the same steps as the measured ones, so that containers have grown to
    // size before counting starts.
    for (int warm = 0; warm < 2; ++warm) {
        for (int i = 0; i < rings; ++i)
            world.pool->GetObjectById(PoolID::TorusObject)->SetParent(world.level, true);
        bus->InvokeEvent(EventTypes::LevelRestart);
    }
    for (auto _ : state) {
        engine::bench::AllocationScope scope;
        // No ring is handed back singly here: LevelRestart is all that happens between one level's
        // takes and the next level's.
        for (int i = 0; i < rings; ++i)
            world.pool->GetObjectById(PoolID::TorusObject)->SetParent(world.level, true);
        bus->InvokeEvent(EventTypes::LevelRestart);
        allocations += scope.count();
        ++levels;
    }
    state.counters["allocs/level"] = double(allocations) / double(levels);
    // Items are rings, not levels: 10 levels of 60 rings count as 600.
    state.SetItemsProcessed(levels * rings);
}
BENCHMARK(BM_PoolLevelAndReset)->ArgName("rings")->Arg(60);

// Playing a sound: a one-shot on the sound's source.
void BM_PlayAudio(benchmark::State& state) {
    auto device = std::make_unique<engine::BufferAudioDevice>();
    // The audio engine takes ownership of the device in the next line; this pointer stays usable
    // as long as audio lives.
    engine::BufferAudioDevice* out = device.get();
    engine::AudioEngine audio(std::move(device), Zavo::Managers::Audio::GameAudioSettings());
    // Declared after audio, so it is destroyed first and the managers go while the audio engine
    // still exists.
    World world;
    auto table = std::make_shared<Zavo::Managers::Audio::ScriptableAudio>();
    table->audioData.resize(kAudioIDCount);
    // 2205 samples at 44100 per second make a clip of 50 ms.
    for (auto& d : table->audioData)
        d.clip = engine::AudioClip::Make("click", 1, 44100, std::vector<float>(2205, 0.1f));
    // Only Take, the sound played below, gets the pitch settings, so the measured call runs with
    // the pitch increase switched on.
    table->audioData[size_t(AudioID::Take)].picthIncreaseMode = true;
    table->audioData[size_t(AudioID::Take)].maxPitch = 1.5f;
    table->audioData[size_t(AudioID::Take)].pitchIncrementValue = 0.1f;
    auto* manager = world.managers->AddComponent<AudioManager>();
    manager->SetScriptableAudio(table);
    manager->Initialize();
    // Renders once before the loop, so that commands left from the setup are not waiting when
    // measuring starts.
    out->Render(4096);
    size_t allocations = 0;
    int64_t plays = 0;
    for (auto _ : state) {
        engine::bench::AllocationScope scope;
        manager->PlayAudio(AudioID::Take);
        allocations += scope.count();
        // Happens after plays 256, 512 and so on, with the clock stopped. The allocation count was
        // read above, so whatever Render allocates is not added either.
        if (++plays % 256 == 0) {  // drain the command queue, as the output would
            state.PauseTiming();
            out->Render(256);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/play"] = double(allocations) / double(plays);
    state.SetItemsProcessed(plays);
    // Ends the scene while the sound table and the audio engine are still alive; World's
    // destructor resets once more.
    engine::Engine::Reset();
}
BENCHMARK(BM_PlayAudio);

}  // namespace

BENCHMARK_MAIN();
