#include "game/automation/HeadlessGame.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "engine/core/MessageText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/SafeArea.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/automation/DemoScript.h"
#include "game/automation/EventTrace.h"
#include "game/automation/GameBoardAccess.h"
#include "game/automation/GameLaunch.h"
#include "game/automation/Script.h"
#include "game/automation/ScriptRunner.h"
#include "game/content/ManagerScene.h"
#include "game/gameplay/authoring/AuthorRoundTrip.h"
#include "game/services/GameMixer.h"
#include "game/services/SaveWatch.h"
#include "game/ui/authoring/AuthoringBoardAccess.h"

namespace automation {

namespace {

// Zero-time frames the boot may take (empty scene -> manager scene -> loader -> level) before
// the level counts as not loading.
constexpr int kBootFrameLimit = 120;

// Scripts are a few kilobytes; a megabyte is a mistake, not a script.
constexpr size_t kMaxScriptBytes = 1 << 20;

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::string why;
    if (!engine::ReadWholeFile(path, kMaxScriptBytes, text, why)) {
        error = "cannot read script '" + engine::MessageText(path, 300) + "': it " + why;
        return false;
    }
    return true;
}

void ShutDown() {
    engine::Engine::Quit();
    engine::SceneManager::Reset();
    engine::Engine::Reset();
    engine::PointerInput::Primary().Reset();
    Zavo::Managers::Events::EventManager::SetRaiseHook(nullptr, nullptr);
}

}  // namespace

int RunHeadlessGame(const AutomationOptions& options, std::FILE* out, std::FILE* err,
                    const std::string& scriptText) {
    if (options.author && options.authorSave) {
        std::string message, verdict;
        const bool saved = AuthorRoundTrip(*options.author, *options.authorSave, message, &verdict);
        if (!message.empty()) std::fprintf(err, "%s\n", message.c_str());
        if (saved) std::fprintf(out, "%s: %s\n", options.authorSave->c_str(), verdict.c_str());
        return saved ? 0 : 1;
    }
    engine::Screen::SetSize(options.width, options.height);
    // Everything that can be wrong with the input is checked before the game boots.
    Script script;
    std::string error;
    std::string text = scriptText;
    std::string source = "demo";
    if (text.empty() && options.script) {
        source = *options.script;
        if (!ReadFile(*options.script, text, error)) return Fail(err, error);
    }
    if (!ParseScript(text, source, script, error, engine::Screen::width(),
                     engine::Screen::height()))
        return Fail(err, error);

    GameContent content;
    if (!PrepareGame(options, /*windowed=*/false, content, err)) return 1;

    int code = 0;
    {
        // Headless: the mixer runs in time with the frames, into no device.
        engine::AudioEngine audio(std::make_unique<engine::NullAudioDevice>(),
                                  Zavo::Managers::Audio::GameAudioSettings());
        audio.AttachToFrameLoop();
        EventTrace trace(options.trace ? out : nullptr);
        SaveWatch saves(options.trace ? out : nullptr);
        engine::SceneManager::LoadScene(FirstSceneName(options), engine::LoadSceneMode::Single);
        // Loading takes no game time, so the level starts at 0.000 on the trace's clock.
        // The level starts with its load, or at the first hold for controller types other than
        // None. The gallery and the samples are ready once their scene is live and laid out.
        const bool sceneOnly = options.gallery || options.sample || options.author;
        auto booted = [&] {
            return sceneOnly
                       ? engine::SceneManager::GetSceneByName(FirstSceneName(options)) != nullptr
                       : trace.RaiseCount(EventTypes::LevelLoaded) > 0;
        };
        for (int frame = 0; frame < kBootFrameLimit && !booted(); ++frame) engine::Engine::Step(0);
        if (sceneOnly && booted()) engine::Engine::Step(0);  // laid out before the script
        if (!booted()) {
            code = Fail(err, options.sample    ? "the sample did not load (see the log above)"
                             : options.gallery ? "the UI gallery did not load (see the log above)"
                             : options.author  ? "the level editor did not load (see the log above)"
                                               : "the level did not load (see the log above)");
        } else {
            engine::HeadlessDriver driver(options.dt);
            GameBoardAccess game(/*uiOnly=*/sceneOnly);
            AuthoringBoardAccess editor(game);
            const BoardAccess& board =
                options.author ? static_cast<const BoardAccess&>(editor) : game;
            ScriptRunner runner(driver, board, out);
            const bool ran = runner.Run(script, error);
            // The end of a script is the end of a play: what it set is on disk before the
            // state line and the exit.
            GamePrefs::Flush();
            saves.Poll();
            if (!ran) {
                code = Fail(err, error);
            } else {
                if (options.state) {
                    std::optional<std::string> state = board.StateJson();
                    if (state)
                        std::fprintf(out, "%s\n", state->c_str());
                    else
                        code = Fail(err, "no level is being played, so there is no board to print");
                }
                if (code == 0 && options.screenshot &&
                    !engine::Screenshot::Capture(*options.screenshot, options.width,
                                                 options.height))
                    code = Fail(
                        err, "screenshot '" + *options.screenshot + "' not written (see the log)");
            }
        }
        GamePrefs::Flush();
        saves.Poll();
        std::fflush(out);
        ShutDown();  // the scenes go before the audio engine their sources play through
    }
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    engine::ui::SafeArea::SetInsets({});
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
    std::fprintf(out,
                 "# Ringmerge headless demo: level 1 played along its shortest win.\n"
                 "# Run with --help for the options.\n");
    return RunHeadlessGame(options, out, err, script);
}

}  // namespace automation
