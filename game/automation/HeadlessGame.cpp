#include "game/automation/HeadlessGame.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/assets/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/storage/MemoryStore.h"
#include "engine/timer/Timer.h"
#include "engine/tween/TweenSystem.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/automation/DemoScript.h"
#include "game/automation/EventTrace.h"
#include "game/automation/GameBoardAccess.h"
#include "game/automation/Script.h"
#include "game/automation/ScriptRunner.h"
#include "game/content/ManagerScene.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#ifndef __EMSCRIPTEN__
#include "engine/storage/SqliteStore.h"
#endif

namespace automation {

namespace {

// Zero-time frames the boot may take (empty scene -> manager scene -> loader -> level) before
// the level counts as not loading.
constexpr int kBootFrameLimit = 120;

int Fail(std::FILE* err, const std::string& message) {
    std::fprintf(err, "ringmerge: %s\n", message.c_str());
    return 1;
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool OpenPrefs(const std::string& prefs, std::string& error) {
    if (prefs == "memory") {
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        return true;
    }
#ifndef __EMSCRIPTEN__
    auto store = engine::SqliteStore::Open(prefs);
    if (!store) {
        error = "cannot keep saved progress in '" + prefs + "' (see the log line above)";
        return false;
    }
    GamePrefs::Use(std::move(store));
    return true;
#else
    error = "--prefs FILE is not available in the browser";
    return false;
#endif
}

// Every problem of a report as lines on `err`.
void PrintReport(std::FILE* err, const engine::AssetReport& report) {
    if (!report.problems().empty()) std::fprintf(err, "%s\n", report.Text().c_str());
}

void ShutDown() {
    engine::Engine::Quit();
    engine::SceneManager::Reset();
    engine::Engine::Reset();
    engine::PointerInput::Primary().Reset();
    Zavo::Managers::Events::EventManager::SetRaiseHook(nullptr, nullptr);
}

}  // namespace

void InstallFrameSystems() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    engine::TweenSystem::Install();
    engine::TimerSystem::Install();
    engine::PointerInput::AttachToFrameLoop();
}

int RunHeadlessGame(const AutomationOptions& options, std::FILE* out, std::FILE* err,
                    const std::string& scriptText) {
    // Everything that can be wrong with the input is checked before the game boots.
    Script script;
    std::string error;
    std::string text = scriptText;
    std::string source = "demo";
    if (text.empty() && options.script) {
        source = *options.script;
        if (!ReadFile(*options.script, text, error)) return Fail(err, error);
    }
    if (!ParseScript(text, source, script, error, engine::Screen::width(), engine::Screen::height()))
        return Fail(err, error);

    std::vector<engine::AssetReport> reports;
    GameContent content = LoadGameContent(reports);
    for (const auto& report : reports) PrintReport(err, report);
    if (!content.assets) return Fail(err, "the game's data assets did not load (see above)");
    if (!content.poolTable) return Fail(err, "the pool table did not load (see above)");

    if (options.levelFile) {
        engine::AssetReport report;
        std::optional<LevelData> level = LevelDataLoader::Load(*options.levelFile, report);
        PrintReport(err, report);
        if (!level) return Fail(err, "level file '" + *options.levelFile + "' refused");
        content.directLevel = std::make_shared<const LevelData>(std::move(*level));
    } else if (options.level) {
        const std::string name = "Level" + std::to_string(*options.level);
        const auto& names = content.assets->levelNames;
        size_t index = 0;
        while (index < names.size() && names[index] != name) ++index;
        if (index == names.size())
            return Fail(err, "no level " + std::to_string(*options.level) + " (" +
                                 engine::DisplayPath(engine::ResourceFolder("levels").FileOf(name)) +
                                 " is missing or was refused)");
        // Shares the assets' lifetime: the level lives inside them.
        content.directLevel =
            std::shared_ptr<const LevelData>(content.assets, &content.assets->levels[index]);
    }

    if (!OpenPrefs(options.prefs, error)) return Fail(err, error);
    if (options.seed) engine::Random::Seed(*options.seed);

    engine::Engine::Reset();
    InstallFrameSystems();
    engine::PointerInput::Primary().Reset();
    Zavo::Managers::MainManager::ResetStartupForTests();
    RegisterGameScenes(content);

    int code = 0;
    {
        // Headless: the mixer runs in time with the frames, into no device.
        engine::AudioEngine audio(std::make_unique<engine::NullAudioDevice>());
        audio.AttachToFrameLoop();
        EventTrace trace(options.trace ? out : nullptr);
        engine::SceneManager::LoadScene(kEmptySceneName, engine::LoadSceneMode::Single);
        // Loading takes no game time, so the level starts at 0.000 on the trace's clock.
        // The level starts with its load, or at the first hold for controller types other than None.
        for (int frame = 0; frame < kBootFrameLimit && trace.RaiseCount(EventTypes::LevelLoaded) == 0;
             ++frame)
            engine::Engine::Step(0);
        if (trace.RaiseCount(EventTypes::LevelLoaded) == 0) {
            code = Fail(err, "the level did not load (see the log above)");
        } else {
            engine::HeadlessDriver driver(options.dt);
            GameBoardAccess board;
            ScriptRunner runner(driver, board, out);
            if (!runner.Run(script, error)) {
                code = Fail(err, error);
            } else if (options.state) {
                std::optional<std::string> state = board.StateJson();
                if (state)
                    std::fprintf(out, "%s\n", state->c_str());
                else
                    code = Fail(err, "no level is being played, so there is no board to print");
            }
        }
        std::fflush(out);
        ShutDown();  // the scenes go before the audio engine their sources play through
    }
    return code;
}

int RunDemo(std::FILE* out, std::FILE* err) {
    AutomationOptions options;
    options.headless = true;
    options.level = 1;
    options.trace = true;
    options.state = true;

    std::vector<engine::AssetReport> reports;
    std::shared_ptr<GameplayAssets> assets = GameplayAssets::Load(reports);
    std::string script;
    if (assets && !assets->levels.empty()) script = DemoScriptFor(assets->levels.front());
    if (script.empty()) script = "wait 2\n";  // no known win: show the level starting
    std::fprintf(out, "# Ringmerge headless demo: level 1 played along its shortest win.\n"
                      "# Run with --help for the options; the windowed game comes with the renderer.\n");
    return RunHeadlessGame(options, out, err, script);
}

}  // namespace automation
