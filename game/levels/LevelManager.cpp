/*
 * Decides which scene the game shows next and has the level loader bring it in. The catalogue
 * comes from JSON; Initialize then restores the saved level number and level order, replaces an
 * order it can't use, and goes on to LoadLevel. The order is a list of catalogue indices, so a
 * choice runs from levelId through levelList to a scene. LoadLevel needs both a loader component
 * and the hub, which carries the last scene's path from one load to the next so that it can be
 * unloaded.
 */
#include "game/levels/LevelManager.h"

#include "engine/assets/AssetPaths.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventRunner.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/SceneLoadCheck.h"

namespace Zavo::Managers {

using Events::LevelLoadedArgs;

namespace {

constexpr const char* kLevelListKey = "LevelList";

// In C++ the remainder takes the sign of the value, so -1 % 5 is -1; adding the divisor gives 4, a
// usable index. The divisor must be above zero, which the callers ensure by testing for empty
// lists first.
int PositiveModulo(int value, int divisor) {
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

}  // namespace

// Counts the list that levelType selects. None gives 0, so the orders built from it are empty.
int LevelManager::CatalogueSize() const {
    switch (levelType) {
        case LevelTypes::Scene:
            return static_cast<int>(scenes.size());
        case LevelTypes::Template:
            return static_cast<int>(levelTemplates.size());
        case LevelTypes::None:
            break;
    }
    return 0;
}

void LevelManager::Initialize() {
    engine::KeyValueStore& store = GamePrefs::Store();
    // Read before the order, because the level number decides below which kind of order is
    // rebuilt.
    levelId = GamePrefs::SavedLevel();
    if (store.HasKey(kLevelListKey)) {
        std::string error;
        std::vector<int> stored;
        const int count = CatalogueSize();
        // An empty order counts as unreadable only while the catalogue has levels; with an empty
        // catalogue it is the correct order.
        if (!DecodeLevelList(store.GetString(kLevelListKey), stored, error) ||
            (stored.empty() && count > 0)) {
            // The order is only a shuffle of the catalogue: a fresh one loses the player nothing.
            engine::Log::Error("saved \"LevelList\" is unreadable (" +
                               (error.empty() ? std::string("$.levels: empty") : error) +
                               "); making a new level order");
            // A level number below the catalogue size means the first pass is still running, so
            // the plain order fits. With 10 levels, a saved 4 gets the plain order and a saved 12
            // the loop order.
            if (levelId < count)
                CreateLevelList();
            else
                CreateLoopLevelList();
        } else {
            levelList.levels = std::move(stored);
            const bool typed = levelType == LevelTypes::Scene || levelType == LevelTypes::Template;
            // During the first pass the order must hold one entry per level, so a catalogue that
            // grew or shrank gets a new one. After it, a different length is kept, since the loop
            // order leaves out the tutorial levels.
            if (typed && static_cast<int>(levelList.levels.size()) != count && levelId < count)
                CreateLevelList();
        }
    } else {
        engine::Log::Info("Create level List");
        CreateLevelList();
    }
    // Comes last because choosing the scene reads both levelId and levelList.
    LoadLevel();
}

// Builds the order in which entry n is catalogue index n, for example 0, 1, 2, 3 for four levels,
// and stores it for the next launch.
void LevelManager::CreateLevelList() {
    levelList.levels.clear();
    const int count = CatalogueSize();
    for (int i = 0; i < count; ++i) levelList.levels.push_back(i);
    GamePrefs::Store().SetString(kLevelListKey, EncodeLevelList(levelList.levels));
}

void LevelManager::CreateLoopLevelList() {
    levelList.levels.clear();
    const int count = CatalogueSize();
    for (int i = 0; i < count; ++i) levelList.levels.push_back(i);
    // Works in place on the full list made above, so that list has to be complete first.
    Scene::DropTutorialsAndShuffle(levelList.levels, loopStartIndex, isRandomAfterFinish);
    // Stored after the shuffle, so the next launch reads this same order back and does not draw a
    // new one.
    GamePrefs::Store().SetString(kLevelListKey, EncodeLevelList(levelList.levels));
}

// With levelId 7, order {2, 0, 1} and 3 scenes, 7 mod 3 picks entry 1, which names scene 0. The
// second modulo keeps a stored entry in range if the catalogue has shrunk: entry 12 with 10 scenes
// gives 2. An empty order also gives -1.
int LevelManager::ChosenSceneIndex() const {
    if (scenes.empty() || levelList.levels.empty()) return -1;
    const int entries = static_cast<int>(levelList.levels.size());
    const int entry = levelList.levels[static_cast<size_t>(PositiveModulo(levelId, entries))];
    return PositiveModulo(entry, static_cast<int>(scenes.size()));
}

void LevelManager::LoadLevel() {
    levelLoader = engine::SceneManager::FindComponent<Scene::LevelLoader>();
    Scene::LevelLoader* loader = levelLoader.Get();
    if (!loader) return;
    MainManager* hub = MainManager::Instance();
    if (!hub) return;
    const int total = static_cast<int>(scenes.size());
    // Makes the callback that announces a finished load. It runs later and holds this pointer, so
    // the manager must outlive the load.
    auto completion = [this, total](LoadSceneType type) {
        return [this, total, type] {
            LevelLoadedArgs args(type, loopStartIndex, total, isRandomAfterFinish, true,
                                 useManagerSceneLightingSettings);
            // The hub is looked up again because it may have changed since the load began. The
            // arguments live on this call's stack, so listeners must not keep the pointer.
            if (MainManager* h = MainManager::Instance(); h && h->EventManager())
                h->EventManager()->InvokeEvent(EventTypes::LevelLoaded, &args);
        };
    };
    if (levelType == LevelTypes::Scene) {
        // The path is empty before the first load. This must run before SetLastLoadedScene below
        // replaces the path of the scene to unload.
        if (!hub->LastLoadedScene().empty())
            engine::SceneManager::UnloadSceneAsync(hub->LastLoadedScene());
        const ::SceneLoadCheck* check = hub->SceneLoadCheck.Get();
        // Without a SceneLoadCheck the game goes straight to a level.
        const LoadSceneType next = check ? check->NextLoadSceneType : LoadSceneType::LevelScene;
        if (next == LoadSceneType::MainMenuScene) {
            hub->SetLastLoadedScene(MainMenuScene.ScenePath());
            loader->LoadLevel(MainMenuScene, engine::LoadSceneMode::Additive,
                              completion(LoadSceneType::MainMenuScene));
        } else if (next == LoadSceneType::LevelScene) {
            const bool first = playFirst && levelId == playFirstWhileLevel;
            const int index = ChosenSceneIndex();
            // The requested level can play even when the catalogue offers none. The index is used
            // only if there is no such request, so -1 never reaches the scene list.
            if (first || index >= 0) {
                const Zavo::Utility::SceneReference& scene =
                    first ? *playFirst : scenes[static_cast<size_t>(index)];
                hub->SetLastLoadedScene(scene.ScenePath());
                loader->LoadLevel(scene, engine::LoadSceneMode::Additive,
                                  completion(LoadSceneType::LevelScene));
            }
        }
    }
    // Reached for every level type, so the loader is told to unload even when no scene was chosen.
    loader->UnloadLevel();
}

std::string LevelManager::NameFromPath(const std::string& buildPath) const {
    const size_t slash = buildPath.find_last_of('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = buildPath.find_last_of('.');
    const size_t end = dot == std::string::npos || dot < start ? buildPath.size() : dot;
    return buildPath.substr(start, end - start);
}

void ReadLevelManager(const engine::JsonReader& json, LevelManager& out) {
    if (!json.ExpectObject()) return;
    auto readScene = [](const engine::JsonReader& field, Zavo::Utility::SceneReference& scene,
                        bool optional) {
        std::string path;
        // The path is set only after a successful read, so a missing optional scene keeps its
        // empty path.
        if (optional ? field.ReadOptionalString(path) : field.ReadString(path))
            scene.SetScenePath(path);
    };
    readScene(json["MainMenuScene"], out.MainMenuScene, false);
    int type = 0;
    // The name's position in LevelTypesNames becomes the enum value, so that list and the enum
    // must keep the same order.
    if (json["levelType"].ReadName(type, LevelTypesNames(), "a level type name"))
        out.levelType = static_cast<LevelTypes>(type);
    json["levelTemplates"].ForEach(
        [&](const engine::JsonReader& item, size_t) {
            std::string name;
            if (item.ReadString(name)) out.levelTemplates.push_back(name);
        },
        /*required=*/false);
    readScene(json["templateLevelScene"], out.templateLevelScene, true);
    readScene(json["managerScene"], out.managerScene, true);
    json["scenes"].ForEach([&](const engine::JsonReader& item, size_t) {
        std::string path;
        if (item.ReadString(path)) out.scenes.emplace_back(path);
    });
    json["useManagerSceneLightingSettings"].ReadBool(out.useManagerSceneLightingSettings);
    json["isRandomAfterFinish"].ReadBool(out.isRandomAfterFinish);
    json["loopStartIndex"].ReadInt(out.loopStartIndex, 0);
    // These checks compare fields with each other and so follow all the reads. With 3 scenes, a
    // loopStartIndex of 2 still leaves one level to repeat, while 3 is reported.
    if (out.levelType == LevelTypes::Scene && out.scenes.empty())
        json["scenes"].Expected("at least one level scene");
    else if (out.loopStartIndex >= static_cast<int>(out.scenes.size()) && !out.scenes.empty())
        json["loopStartIndex"].Expected("fewer tutorial levels than scenes, so levels repeat");
    // Must name each field read above; a field added there but not here would be warned about as
    // unknown.
    json.WarnUnknownFields({"MainMenuScene", "levelType", "levelTemplates", "templateLevelScene",
                            "managerScene", "scenes", "useManagerSceneLightingSettings",
                            "isRandomAfterFinish", "loopStartIndex"});
}

std::optional<LevelManager> LoadLevelManager(engine::AssetReport& report) {
    return engine::LoadDataAsset<LevelManager>(
        engine::ResourceFolder("Managers").FileOf("LevelManager"), ReadLevelManager, report);
}

}  // namespace Zavo::Managers
