#include "game/automation/WindowedGame.h"

#include <memory>
#include <optional>

#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/app/GamePrefs.h"
#include "game/automation/EventTrace.h"
#include "game/automation/GameLaunch.h"
#include "game/content/ManagerScene.h"
#include "game/services/GameMixer.h"
#include "game/services/SaveWatch.h"
#include "game/ui/authoring/LevelDownload.h"

namespace automation {

int RunWindowedGame(const AutomationOptions& pageOptions, std::FILE* out, std::FILE* err) {
    // ?author=1 opens the level editor in the page, on ?level=N's file or on a new level.
    AutomationOptions options = pageOptions;
    if (PageAsksForAuthoring() && !options.author) {
        options.author =
            options.level
                ? engine::ResourceFolder("levels").FileOf("Level" + std::to_string(*options.level))
                      .string()
                : std::string("NewLevel.json");
        options.level.reset();
    }
    // Everything the running game needs outlives this call in the browser, where the page's
    // animation frames keep calling into it after main has gone.
    static engine::Window window;
    const char* title = options.author    ? "Ringmerge level editor"
                        : options.gallery ? "Ringmerge UI gallery"
                                          : "Ringmerge";
    if (!window.Open({title, 720, 1280, 4}))
        return Fail(err, "no window could be opened (see the log); --headless runs without one");
    if (!engine::RenderDevice::AttachCurrentContext() || !engine::RenderSystem::Install())
        return Fail(err, "the renderer did not start on this window (see the log)");

    static GameContent content;
    if (!PrepareGame(options, /*windowed=*/true, content, err)) return 1;

    static std::unique_ptr<engine::AudioEngine> audio = std::make_unique<engine::AudioEngine>(
        engine::AudioEngine::CreateOutputDevice(), Zavo::Managers::Audio::GameAudioSettings());
    audio->AttachToFrameLoop();
    static std::optional<EventTrace> trace;
    if (options.trace) {
        // Line by line, so a reader of the console or a pipe sees each event as it happens.
        std::setvbuf(out, nullptr, _IOLBF, 0);
        trace.emplace(out);
    }

    // Tells a failing save in the log, and with a trace what each commit made durable.
    static SaveWatch saves(options.trace ? out : nullptr);

    engine::SceneManager::LoadScene(FirstSceneName(options), engine::LoadSceneMode::Single);
    engine::RunFrameLoop(window);

    // Desktop only: the window was closed. What the player did is on disk before the exit;
    // scenes go before the renderer and the audio engine.
    GamePrefs::Flush();
    saves.Poll();
    engine::SceneManager::Reset();
    engine::Engine::Reset();
    trace.reset();
    audio.reset();
    engine::RenderSystem::Uninstall();
    engine::RenderDevice::Shutdown();
    return 0;
}

}  // namespace automation
