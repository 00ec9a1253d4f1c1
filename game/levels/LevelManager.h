#pragma once
// The level catalogue (assets/Managers/LevelManager.json) and the loader's logic: which scene
// comes next, from the stored "Level" and the stored order "LevelList".
//
//   std::optional<LevelManager> catalogue = LoadLevelManager(report);
//   loader->levelManager = &*catalogue;   // the LevelLoader runs Initialize on its creation
//
// The asset lives for the run and keeps levelId, levelList and levelLoader between loads.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Object.h"
#include "game/levels/LevelList.h"
#include "game/levels/LevelTypes.h"
#include "game/levels/SceneReference.h"

namespace Zavo::Managers {

namespace Scene {
class LevelLoader;
}

class LevelManager {
public:
    Zavo::Utility::SceneReference MainMenuScene;
    LevelTypes levelType = LevelTypes::None;
    std::vector<std::string> levelTemplates;  // template names
    Zavo::Utility::SceneReference templateLevelScene;
    Zavo::Utility::SceneReference managerScene;
    std::vector<Zavo::Utility::SceneReference> scenes;
    bool useManagerSceneLightingSettings = false;
    bool isRandomAfterFinish = false;
    int loopStartIndex = 0;

    int levelId = 0;
    Scene::LevelList levelList;
    engine::Ref<Scene::LevelLoader> levelLoader;

    LevelTypes LevelType() const { return levelType; }
    int LevelId() const { return levelId; }

    // A level asked for on the command line: it plays in place of the catalogue's choice until
    // it is won (while "Level" still holds its value at launch), so a restart replays it.
    std::optional<Zavo::Utility::SceneReference> playFirst;
    int playFirstWhileLevel = 0;

    // Reads the stored state and loads the next scene.
    void Initialize();
    // Unloads the previous scene, loads the next one, and removes the loader scene 1 s later.
    void LoadLevel();
    // The scene index the stored state picks: levels[levelId mod S] mod scenes; -1 without scenes.
    int ChosenSceneIndex() const;

private:
    int CatalogueSize() const;
    void CreateLevelList();
    // After the first pass: every level but the tutorial ones, shuffled if so authored.
    void CreateLoopLevelList();
    std::string NameFromPath(const std::string& buildPath) const;
};

void ReadLevelManager(const engine::JsonReader& json, LevelManager& out);
std::optional<LevelManager> LoadLevelManager(engine::AssetReport& report);

}  // namespace Zavo::Managers
