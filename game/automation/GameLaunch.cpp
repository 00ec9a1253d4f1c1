/*
 * Turns parsed options into a game ready for its first scene load. PrepareGame loads the content,
 * lets the level and controller options override parts of it, opens the preferences store, resets
 * the engine and registers the scenes with that content. A missing asset, a refused level or a
 * store that fails to open is printed through Fail and ends the preparation with false. The caller
 * then loads the scene that FirstSceneName picks.
 */
#include "game/automation/GameLaunch.h"

#include <string_view>

#include "engine/assets/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/StoreLocation.h"
#include "engine/timer/Timer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/debug/DebugOverlay.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "game/samples/TriangulationSample.h"
#include "game/services/PlayerStore.h"
#include "game/ui/UiGallery.h"
#include "game/ui/authoring/AuthoringSetup.h"
#ifndef __EMSCRIPTEN__
#include "engine/storage/SqliteStore.h"
#endif

namespace automation {

namespace {

// Without --prefs the mode decides: a windowed run gets the default store, a headless one a fresh
// store in memory. An explicit value counts in both modes. On false, error holds the message and
// GamePrefs has not been handed a new store.
bool OpenPrefs(const std::optional<std::string>& prefs, bool windowed, std::string& error) {
    if (!prefs) {
        if (windowed)
            // Falls back on memory with a log line.
            GamePrefs::Use(PlayerStore::OffTheFrame(engine::OpenDefaultStore()));
        else
            GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        return true;
    }
    if (*prefs == "memory") {
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        return true;
    }
#ifndef __EMSCRIPTEN__
    auto store = engine::SqliteStore::Open(*prefs);
    if (!store) {
        error = "cannot keep saved progress in '" + *prefs + "' (see the log line above)";
        return false;
    }
    GamePrefs::Use(PlayerStore::OffTheFrame(std::move(store)));
    return true;
#else
    error = "--prefs FILE is not available in the browser";
    return false;
#endif
}

void PrintReport(std::FILE* err, const engine::AssetReport& report) {
    if (!report.problems().empty()) std::fprintf(err, "%s\n", report.Text().c_str());
}

}  // namespace

const char* FirstSceneName(const AutomationOptions& options) {
    // The order is the precedence when several are given: author, then sample, then gallery, then
    // the game itself.
    if (options.author) return kAuthoringSceneName;
    if (options.sample) return kTriangulationSampleSceneName;
    return options.gallery ? kUiGallerySceneName : kEmptySceneName;
}

int Fail(std::FILE* err, const std::string& message) {
    std::fprintf(err, "ringmerge: %s\n", message.c_str());
    return 1;
}

// Each install is once-only, so calling this again is harmless.
void InstallFrameSystems() {
    engine::TweenSystem::Install();
    engine::TimerSystem::Install();
    engine::PointerInput::AttachToFrameLoop();
    engine::ui::UiSystem::Install();
}

bool PrepareGame(const AutomationOptions& options, bool windowed, GameContent& content,
                 std::FILE* err) {
    std::vector<engine::AssetReport> reports;
    content = LoadGameContent(reports);
    // Printed whether or not the load succeeded, so problems that did not stop it are still seen.
    for (const auto& report : reports) PrintReport(err, report);
    // Fail returns 1, which would read as true from a bool function; the comma operator drops it
    // and returns false.
    if (!content.assets) return Fail(err, "the game's data assets did not load (see above)"), false;
    if (!content.poolTable) return Fail(err, "the pool table did not load (see above)"), false;
    if (!content.levelCatalogue)
        return Fail(err, "the level catalogue did not load (see above)"), false;

    if (options.levelFile) {
        engine::AssetReport report;
        std::optional<LevelData> level = LevelDataLoader::Load(*options.levelFile, report);
        PrintReport(err, report);
        if (!level) return Fail(err, "level file '" + *options.levelFile + "' refused"), false;
        // A level read from a file is owned by this pointer alone, unlike a shipped level, which
        // stays inside the assets.
        content.directLevel = std::make_shared<const LevelData>(std::move(*level));
    } else if (options.level) {
        const std::string name = "Level" + std::to_string(*options.level);
        const auto& names = content.assets->levelNames;
        // The position found in levelNames also picks the entry in levels, so the two lists must
        // run in step. For --level 3 the search is for "Level3"; reaching the end means there is
        // no such level.
        size_t index = 0;
        while (index < names.size() && names[index] != name) ++index;
        if (index == names.size()) {
            Fail(err, "no level " + std::to_string(*options.level) + " (" +
                          engine::DisplayPath(engine::ResourceFolder("levels").FileOf(name)) +
                          " is missing or was refused)");
            return false;
        }
        // Shares the assets' lifetime: the level lives inside them.
        content.directLevel =
            std::shared_ptr<const LevelData>(content.assets, &content.assets->levels[index]);
        content.directLevelScene = kLevelScenesFolder + name;
    }

    if (options.controllerType) {
        // Changes a copy and swaps the pointer, so anyone else holding the loaded settings keeps
        // the authored controller type.
        auto settings = std::make_shared<EditorGameSettings>(*content.editorSettings);
        settings->controllerType = *options.controllerType;
        content.editorSettings = std::move(settings);
    }

    std::string error;
    // Opened before the engine is reset and the scenes are registered, so a store that cannot be
    // opened ends the run ahead of those steps.
    if (!OpenPrefs(options.prefs, windowed, error)) return Fail(err, error), false;
    if (options.seed) engine::Random::Seed(*options.seed);

    engine::Engine::Reset();
    InstallFrameSystems();
    engine::PointerInput::Primary().Reset();
    Zavo::Managers::MainManager::ResetStartupForTests();
    engine::ui::SafeArea::SetInsets(
        {options.safeLeft, options.safeTop, options.safeRight, options.safeBottom});
    // Comes after the level and controller overrides, so the scenes are registered with the
    // content as the options changed it.
    RegisterGameScenes(content);
    RegisterUiGalleryScene();
    RegisterTriangulationSampleScene();
    if (options.author && !PrepareAuthoring(*options.author, content, error))
        return Fail(err, error), false;
    // Asked for, or kept at hand behind F1 in a desktop window. The game's overlay lives in the
    // manager scene, which stays loaded through every level.
#ifdef __EMSCRIPTEN__
    const bool overlayAtHand = false;
#else
    const bool overlayAtHand = windowed;
#endif
    if (options.debug || overlayAtHand) {
        const char* first = FirstSceneName(options);
        // Compares the characters, not the pointers. A normal game starts in the empty scene, so
        // the overlay goes to the manager scene instead; the gallery, a sample or the editor
        // carries it in its own first scene.
        Zavo::Utility::Debugger::InstallDebugOverlay(
            first == std::string_view(kEmptySceneName) ? kManagerSceneName : first, options.debug);
    }
    return true;
}

}  // namespace automation
