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

#include <algorithm>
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
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/MainManager.h"
#include "game/automation/GameLaunch.h"
#include "game/events/EventManager.h"
#include "game/events/EventRunner.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/MovingObject.h"
#include "game/services/GameMixer.h"
#include "game/ui/FailPanel.h"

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

// The game booted on the largest shipped level, drawing into an off-screen 1080x1920 target,
// with marks at the start of the UI and render phases.
struct Game {
    GameContent content;
    engine::RenderTarget target;
    engine::Renderer* renderer = nullptr;
    std::unique_ptr<engine::AudioEngine> audio;
    double tUi = 0, tRender = 0;
    int level = 0;
    bool draw = true;  // off: frames are stepped but not drawn (waits a benchmark does not measure)

    // Null when it booted; else why not.
    const char* Boot() {
        engine::Log::SetStderrEnabled(false);
        engine::Screen::SetSize(kWidth, kHeight);
        {
            // Which level is the largest is known only once the levels are loaded.
            std::vector<engine::AssetReport> reports;
            GameContent probe = LoadGameContent(reports);
            if (!probe.assets) return "the game's data did not load";
            level = LargestShippedLevel(*probe.assets);
            if (level == 0) return "no shipped level";
        }
        automation::AutomationOptions options;
        options.headless = true;
        options.level = level;
        if (!automation::PrepareGame(options, /*windowed=*/false, content, stderr))
            return "the game did not prepare";
        std::string why;
        renderer = engine::RenderDevice::Acquire(&why);
        if (!renderer) return "no renderer";
        if (!target.Create(kWidth, kHeight, 4)) return "no render target";
        engine::Engine::AddSystem(engine::FramePhase::UI, INT_MIN,
                                  [this] { tUi = ThreadCpuSeconds(); });
        engine::Engine::AddSystem(engine::FramePhase::Render, INT_MIN,
                                  [this] { tRender = ThreadCpuSeconds(); });
        engine::Engine::AddSystem(engine::FramePhase::Render, [this] {
            if (!draw) return;
            target.Bind();
            if (engine::Camera* camera = engine::Camera::main())
                renderer->Render(*camera, target.viewport());
            else
                renderer->RenderBackground(target.viewport());
            engine::ScreenPasses::DrawAll(target.viewport());
        });
        audio = std::make_unique<engine::AudioEngine>(std::make_unique<engine::NullAudioDevice>(),
                                                      Zavo::Managers::Audio::GameAudioSettings());
        engine::SceneManager::LoadScene(automation::FirstSceneName({}),
                                        engine::LoadSceneMode::Single);
        for (int i = 0; i < 120 && BoardQuery::PillarCount(0) == 0; ++i) Step(0);
        if (BoardQuery::PillarCount(0) == 0) return "the level did not load";
        for (int i = 0; i < 120; ++i) Step(kFrame);  // loading panel gone, HUD in, punches over
        return nullptr;
    }
    void Step(float dt) {
        engine::Engine::Step(dt);
        glFinish();  // the driver's threads finish the frame before the next one starts
        audio->Pump(dt);
    }
    ~Game() {
        engine::Engine::Quit();
        engine::SceneManager::Reset();
        engine::Engine::Reset();
    }
};

void BM_GameFrameLargestLevel(benchmark::State& state) {
    Game game;
    if (const char* why = game.Boot()) return state.SkipWithError(why);
    state.SetLabel("Level" + std::to_string(game.level));
    // Jumps longer than the run keep the rings in the air.
    game.content.assets->gameFeelData.JumpToBaseObjectMoveData.Time = 1e6f;
    const int flying = SendEveryRingFlying();
    for (int i = 0; i < 30; ++i) game.Step(kFrame);

    double update = 0, ui = 0, render = 0;
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        engine::bench::AllocationScope scope;
        const double t0 = ThreadCpuSeconds();
        engine::Engine::Step(kFrame);
        const double t3 = ThreadCpuSeconds();
        allocations += scope.count();
        update += game.tUi - t0;
        ui += game.tRender - game.tUi;
        render += t3 - game.tRender;
        ++frames;
        state.PauseTiming();
        glFinish();
        game.audio->Pump(kFrame);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(frames);
    state.counters["update_us"] = update / n * 1e6;
    state.counters["ui_us"] = ui / n * 1e6;
    state.counters["render_submit_us"] = render / n * 1e6;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
    state.counters["rings_flying"] = flying;
    const engine::RenderStats& drawn = game.renderer->stats();  // the 3D passes' last frame
    state.counters["draw_calls_3d"] = drawn.drawCalls;
    state.counters["triangles_3d"] = drawn.triangles;
    if (!framePath.empty()) {
        engine::Image image;
        game.target.Read(image);
        engine::WritePng(framePath, image);
    }
}
BENCHMARK(BM_GameFrameLargestLevel)->Unit(benchmark::kMillisecond)->Iterations(300);

// A level start, as `--level N` makes one: from loading the game's first scene (the hub, the
// loader, then the level) to the end of the first frame with the board built, in main-thread
// CPU, with the render submission of those frames apart. The data assets stay loaded between
// starts; everything else is built anew each time, so this bounds a restart from above.
void BM_DirectLevelStart(benchmark::State& state) {
    Game game;
    if (const char* why = game.Boot()) return state.SkipWithError(why);
    state.SetLabel("Level" + std::to_string(game.level));
    double total = 0, render = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::SceneManager::Reset();
        engine::Engine::Reset();
        Zavo::Managers::MainManager::ResetStartupForTests();
        RegisterGameScenes(game.content);
        state.ResumeTiming();
        const double start = ThreadCpuSeconds();
        engine::SceneManager::LoadScene(automation::FirstSceneName({}),
                                        engine::LoadSceneMode::Single);
        bool built = false;
        for (int i = 0; i < 120 && !built; ++i) {
            engine::Engine::Step(0);
            render += ThreadCpuSeconds() - game.tRender;
            ++frames;
            built = BoardQuery::PillarCount(0) > 0;
            state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
        engine::Engine::Step(kFrame);  // the first frame of the level
        const double end = ThreadCpuSeconds();
        render += end - game.tRender;
        ++frames;
        total += end - start;
        if (!built) return state.SkipWithError("the level did not start");
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = total / n * 1e3;
    state.counters["render_submit_ms"] = render / n * 1e3;
    state.counters["frames"] = frames / n;
}
BENCHMARK(BM_DirectLevelStart)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the bus raised during a restart, and when.
struct RestartWatch {
    std::string levelScene;     // by path
    double raisedAt = -1;       // thread CPU seconds when LevelRestart was raised; < 0 before
    bool levelStarted = false;  // LevelStart raised after it
    bool sceneRebuilt = false;  // the level's scene loaded again after it
    static void OnRaise(void* self, EventTypes type, const Zavo::Managers::Events::EventArgs*) {
        auto* watch = static_cast<RestartWatch*>(self);
        if (type == EventTypes::LevelRestart && watch->raisedAt < 0)
            watch->raisedAt = ThreadCpuSeconds();
        if (type == EventTypes::LevelStart && watch->raisedAt >= 0) watch->levelStarted = true;
    }
};

// The fail card's "Try again", found by its name under the card.
engine::ui::Button* TryAgainButton(Zavo::Managers::Menu::FailPanel& card) {
    std::vector<engine::ui::Button*> buttons;
    card.node()->GetComponentsInChildren<engine::ui::Button>(buttons, /*includeInactive=*/true);
    for (engine::ui::Button* button : buttons)
        if (button->node()->name() == "RestartButton") return button;
    return nullptr;
}

// A restart as a player makes one: the largest shipped level in play, its tray full (LevelFail),
// "Try again" tapped once the fail card is up, the loading panel's 1 s fill, then LevelRestart.
// Measured is the load itself, in main-thread CPU: from the raise of LevelRestart (the loader
// scene coming in, the old level going, the new one built, its pieces started) to the end of the
// first frame of the new level: the one after the frame that built and first drew the board,
// where the pieces built then start. The render submission of those frames is left out of
// load_cpu_ms; the first frame to draw the new board has its own in first_render_ms. The fill
// before the raise and the loader's second after it are waiting, not load, and are not counted.
void BM_LevelRestart(benchmark::State& state) {
    Game game;
    if (const char* why = game.Boot()) return state.SkipWithError(why);
    state.SetLabel("Level" + std::to_string(game.level));
    auto* card = engine::SceneManager::FindComponent<Zavo::Managers::Menu::FailPanel>(true);
    engine::ui::Button* tryAgain = card ? TryAgainButton(*card) : nullptr;
    if (!tryAgain) return state.SkipWithError("no fail card with a \"Try again\" button");
    const int pillarsBefore = BoardQuery::PillarCount(0);

    RestartWatch watch;
    const std::string levelScene = Zavo::Managers::MainManager::Instance()->LastLoadedScene();
    Zavo::Managers::Events::EventManager::SetRaiseHook(&RestartWatch::OnRaise, &watch);
    const int listener = engine::SceneManager::AddSceneLoadedListener(
        [&watch](engine::Scene* scene, engine::LoadSceneMode) {
            if (watch.raisedAt >= 0 && scene->path() == watch.levelScene) watch.sceneRebuilt = true;
        });
    double load = 0, worst = 0, firstRender = 0;
    int64_t frames = 0, rebuilt = 0, pillars = 0;
    size_t allocations = 0;
    const char* failure = nullptr;
    for (auto _ : state) {
        watch = {levelScene};
        // Waiting for the card is not drawn (it is not measured); from the tap on every frame is.
        game.draw = false;
        Zavo::Managers::Events::EventRunner::LevelFail();
        for (int i = 0; i < 600 && !(card->node()->activeInHierarchy() && !card->fading()); ++i)
            game.Step(kFrame);
        game.draw = true;
        tryAgain->Click();
        double restart = 0;
        bool drawn = false, last = false;
        engine::bench::AllocationScope scope;
        for (int i = 0; i < 600 && !last; ++i) {
            const bool filling = watch.raisedAt < 0;
            if (filling) scope = {};  // the fill's frames are not the load's
            const double start = ThreadCpuSeconds();
            engine::Engine::Step(kFrame);
            const double end = ThreadCpuSeconds();
            if (watch.raisedAt >= 0) {
                // The frame of the raise counts from the raise on.
                const double work = game.tRender - (filling ? watch.raisedAt : start);
                restart += work;
                worst = std::max(worst, work);
                ++frames;
                if (watch.sceneRebuilt && watch.levelStarted && BoardQuery::PillarCount(0) > 0) {
                    if (!drawn) firstRender += end - game.tRender;
                    last = drawn;
                    drawn = true;
                }
            }
            glFinish();
            game.audio->Pump(kFrame);
        }
        allocations += scope.count();
        if (!last) {
            failure = watch.raisedAt < 0 ? "\"Try again\" raised no LevelRestart"
                                         : "the level did not come back";
            break;
        }
        load += restart;
        rebuilt += watch.sceneRebuilt;
        pillars += BoardQuery::PillarCount(0);
        state.SetIterationTime(restart);
        // The loader's second, the panel leaving, the HUD back in; drawn again at the end.
        game.draw = false;
        for (int i = 0; i < 120; ++i) {
            game.draw = i >= 110;
            game.Step(kFrame);
        }
    }
    engine::SceneManager::RemoveSceneLoadedListener(listener);
    Zavo::Managers::Events::EventManager::SetRaiseHook(nullptr, nullptr);
    if (failure) return state.SkipWithError(failure);
    const double n = static_cast<double>(state.iterations());
    state.counters["load_cpu_ms"] = load / n * 1e3;
    state.counters["worst_frame_ms"] = worst * 1e3;  // the most load one frame carried
    state.counters["first_render_ms"] = firstRender / n * 1e3;
    state.counters["frames"] = static_cast<double>(frames) / n;
    state.counters["load_allocs"] = static_cast<double>(allocations) / n;
    // Sanity: every restart rebuilt the level's scene, with the board it had before.
    state.counters["rebuilt"] = static_cast<double>(rebuilt) / n;
    state.counters["pillars"] = static_cast<double>(pillars) / n;
    state.counters["pillars_before"] = pillarsBefore;
}
BENCHMARK(BM_LevelRestart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return engine::bench::RenderBenchMain(argc, argv, framePath);
}
