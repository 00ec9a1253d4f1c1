#pragma once
// The game's scenes around the level: "EmptyScene" (the first scene: makes sure the manager
// scene is loaded and the hub has started), "ManagerScene" (the hub and every manager; never
// unloaded), "LevelLoaderScene" (brings in the next scene and removes itself), the main menu and
// one scene per level file of the catalogue.
//
//   std::vector<engine::AssetReport> reports;
//   GameContent content = LoadGameContent(reports);   // log the reports; check Playable()
//   RegisterGameScenes(content);
//   engine::SceneManager::LoadScene(kEmptySceneName);   // the rest follows frame by frame

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "game/economy/CurrencyManager.h"
#include "game/app/EditorGameSettings.h"
#include "game/gameplay/GameplayAssets.h"
#include "game/gameplay/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneNames.h"
#include "game/services/AssetManager.h"
#include "game/services/ScriptableAudio.h"
#include "game/services/ScriptablePooling.h"
#include "game/services/SettingsManager.h"

namespace engine {
class Scene;
}

// The scene of a level given on the command line by its file.
inline constexpr const char* kLevelFileSceneName = "LevelFile";
inline constexpr const char* kLevelFileScenePath = "Scenes/LevelFile";

struct GameContent {
    std::shared_ptr<GameplayAssets> assets;  // gameplay data and levels; required
    std::shared_ptr<const Zavo::Managers::Pool::ScriptablePooling> poolTable;  // required
    // Optional: without them the game runs with its defaults, silent or without the asset table.
    std::shared_ptr<Zavo::Managers::SettingsManager> settings;
    std::shared_ptr<Zavo::Managers::Audio::ScriptableAudio> audioTable;
    std::shared_ptr<AssetManager> assetTable;
    // The authored currencies; the manager scene plays a copy of them. Without it, none.
    std::shared_ptr<const CurrencyManager> currencies;
    // The hub's switches; the controls follow its controllerType. Without it the hub reads the
    // "Managers" folder itself and the controls are those of ControllerType None.
    std::shared_ptr<const EditorGameSettings> editorSettings;
    // The level catalogue: the main menu and the level scenes in play order. Lives for the run
    // (it keeps the level order between loads). Without it the game has nothing to load.
    std::shared_ptr<Zavo::Managers::LevelManager> levelCatalogue;
    // When set, the game starts straight in this level, skipping the menu, and replays it until it
    // is won (a level file, or a catalogue level picked by number); then the catalogue goes on.
    std::shared_ptr<const LevelData> directLevel;
    // The catalogue's scene path of a level picked by number; empty for a level file.
    std::string directLevelScene;

    bool Playable() const { return assets && poolTable && levelCatalogue; }
};

// The data assets of the manager scene from assets/; every file with a problem adds a report.
// Registers the game's templates, and warns in the asset table's report about every template name
// it gives that none of them provides.
GameContent LoadGameContent(std::vector<engine::AssetReport>& reports);

void RegisterGameScenes(GameContent content);

// The manager scene's content: hub, data holder, input manager with its control, input marker;
// the hub starts when it goes live.
void BuildManagerScene(engine::Scene& scene, const GameContent& content);
