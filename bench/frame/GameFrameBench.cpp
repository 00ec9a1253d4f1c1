// A real frame of the game on the software renderer at 1080x1920: the largest shipped level,
// started the way `ringmerge --level N` starts it, with the HUD up and every ring of the board in
// flight. Main-thread CPU per frame is split into update (input, components, timers, tweens),
// UI (layout, animation, vertex rebuild) and render submission (the 3D pass and the screen
// passes, rasterised by the driver's own threads). Heap allocations per frame should read 0.
// `bench_frame --frame FILE.png` keeps a picture of the measured frame.
//
// The mixer is pumped between frames, outside the measurement: on a device it runs on the
// output's thread, not the main one.

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/RenderBenchMain.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenPasses.h"
#include "game/automation/GameLaunch.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/MovingObject.h"
#include "game/services/GameMixer.h"

namespace {

std::string framePath;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1080, kHeight = 1920;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The shipped level that opens on the biggest board (most rings, then most pillars), by number.
int LargestShippedLevel(const GameplayAssets& assets) {
    int best = 0;
    size_t rings = 0, pillars = 0;
    for (size_t i = 0; i < assets.levels.size() && i < assets.levelNames.size(); ++i) {
        const auto& stages = assets.levels[i].LevelStartInfos;
        if (stages.empty()) continue;
        size_t count = 0;
        for (const SpawnInfo& s : stages.front().SpawnInfos) count += s.ObjectTypes.size();
        const size_t columns = stages.front().SpawnInfos.size();
        const std::string& name = assets.levelNames[i];  // "LevelN"
        if (name.rfind("Level", 0) != 0) continue;
        if (count > rings || (count == rings && columns > pillars)) {
            rings = count;
            pillars = columns;
            best = std::stoi(name.substr(5));
        }
    }
    return best;
}

// Takes every ring off its pillar and sends it on a jump that lasts far longer than the run to
// the next pillar with room, so the whole board is in the air.
int SendEveryRingFlying() {
    std::vector<MovingObject*> rings;
    const int pillars = BoardQuery::PillarCount(0);
    for (int p = 0; p < pillars; ++p)
        while (MovingObject* ring = BoardQuery::Pillar(0, p)->GetMovingObject())
            rings.push_back(ring);
    int next = 0, flying = 0;
    for (MovingObject* ring : rings) {
        for (int tries = 0; tries < pillars; ++tries, next = (next + 1) % pillars) {
            BaseObject* to = BoardQuery::Pillar(0, next);
            if (to->FullCheck()) continue;
            ring->MoveToBaseObject(to->MovingObjectAdd(ring));
            ring->BaseObject = to;
            ++flying;
            next = (next + 1) % pillars;
            break;
        }
    }
    return flying;
}

void BM_GameFrameLargestLevel(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Screen::SetSize(kWidth, kHeight);
    GameContent content;
    {
        // Which level is the largest is known only once the levels are loaded.
        std::vector<engine::AssetReport> reports;
        GameContent probe = LoadGameContent(reports);
        if (!probe.assets) return state.SkipWithError("the game's data did not load");
        automation::AutomationOptions options;
        options.headless = true;
        options.level = LargestShippedLevel(*probe.assets);
        if (*options.level == 0) return state.SkipWithError("no shipped level");
        state.SetLabel("Level" + std::to_string(*options.level));
        if (!automation::PrepareGame(options, /*windowed=*/false, content, stderr))
            return state.SkipWithError("the game did not prepare");
    }
    // Jumps longer than the run keep the rings in the air.
    content.assets->gameFeelData.JumpToBaseObjectMoveData.Time = 1e6f;

    std::string why;
    engine::Renderer* renderer = engine::RenderDevice::Acquire(&why);
    if (!renderer) return state.SkipWithError(("no renderer: " + why).c_str());
    engine::RenderTarget target;
    if (!target.Create(kWidth, kHeight, 4)) return state.SkipWithError("no render target");

    // Phase marks: the UI phase and the render phase each begin with one of these.
    double t0 = 0, tUi = 0, tRender = 0;
    engine::Engine::AddSystem(engine::FramePhase::UI, INT_MIN, [&] { tUi = ThreadCpuSeconds(); });
    engine::Engine::AddSystem(engine::FramePhase::Render, INT_MIN,
                              [&] { tRender = ThreadCpuSeconds(); });
    engine::Engine::AddSystem(engine::FramePhase::Render, [&] {
        target.Bind();
        if (engine::Camera* camera = engine::Camera::main())
            renderer->Render(*camera, target.viewport());
        else
            renderer->RenderBackground(target.viewport());
        engine::ScreenPasses::DrawAll(target.viewport());
    });

    engine::AudioEngine audio(std::make_unique<engine::NullAudioDevice>(),
                              Zavo::Managers::Audio::GameAudioSettings());
    engine::SceneManager::LoadScene(automation::FirstSceneName({}), engine::LoadSceneMode::Single);
    auto step = [&](float dt) {
        engine::Engine::Step(dt);
        audio.Pump(dt);
    };
    for (int i = 0; i < 120 && BoardQuery::PillarCount(0) == 0; ++i) step(0);
    if (BoardQuery::PillarCount(0) == 0) return state.SkipWithError("the level did not load");
    for (int i = 0; i < 120; ++i) step(kFrame);  // loading panel gone, HUD in, punches over
    const int flying = SendEveryRingFlying();
    for (int i = 0; i < 30; ++i) step(kFrame);
    glFinish();

    double update = 0, ui = 0, render = 0;
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        engine::bench::AllocationScope scope;
        t0 = ThreadCpuSeconds();
        engine::Engine::Step(kFrame);
        const double t3 = ThreadCpuSeconds();
        allocations += scope.count();
        update += tUi - t0;
        ui += tRender - tUi;
        render += t3 - tRender;
        ++frames;
        state.PauseTiming();
        glFinish();  // the driver's threads finish the frame before the next one starts
        audio.Pump(kFrame);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(frames);
    state.counters["update_us"] = update / n * 1e6;
    state.counters["ui_us"] = ui / n * 1e6;
    state.counters["render_submit_us"] = render / n * 1e6;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
    state.counters["rings_flying"] = flying;
    if (!framePath.empty()) {
        engine::Image image;
        target.Read(image);
        engine::WritePng(framePath, image);
    }
    engine::Engine::Quit();
    engine::SceneManager::Reset();
    engine::Engine::Reset();
}
BENCHMARK(BM_GameFrameLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    return engine::bench::RenderBenchMain(argc, argv, framePath);
}
