#pragma once
// What the level editor is opened with: the level file it reads and writes, and the game's data
// its play-test plays with.
//
//   AuthoringSetup setup{"assets/levels/Level3.json", content.assets, content.poolTable};
//   std::string error;
//   if (!LoadAuthoredLevel(setup, error)) fail(error);   // a broken file is never overwritten
//   RegisterAuthoringScenes(setup);
//   engine::SceneManager::LoadScene(kAuthoringSceneName);

#include <memory>
#include <string>

#include "game/app/EditorGameSettings.h"
#include "game/gameplay/GameplayAssets.h"
#include "game/gameplay/LevelData.h"
#include "game/levels/LevelManager.h"
#include "game/services/ScriptablePooling.h"

inline constexpr const char* kAuthoringSceneName = "AuthoringScene";
inline constexpr const char* kPlayTestSceneName = "AuthoringPlayTestScene";
// The edited level as a level scene, which the game's level loader brings in.
inline constexpr const char* kPlayTestLevelScenePath = "Tools/AuthoringPlayTestLevel";

struct AuthoringSetup {
    std::string file;  // the level file: read at start and by Load, written by Save
    std::shared_ptr<GameplayAssets> assets;
    std::shared_ptr<const Zavo::Managers::Pool::ScriptablePooling> poolTable;
    std::shared_ptr<const EditorGameSettings> editorSettings;
    // The game's level catalogue: the play test has it load the edited level in place of its own.
    std::shared_ptr<Zavo::Managers::LevelManager> levelCatalogue;
    // Filled by LoadAuthoredLevel: the level as read, or an empty one for a new file.
    LevelData level;
    bool newFile = false;
};

// Reads setup.file into setup.level; a file that does not exist yet starts a new level of one
// empty stage. False with the loader's message when the file exists but is not a level.
bool LoadAuthoredLevel(AuthoringSetup& setup, std::string& error);

// The editor scene and the play-test scene beside it.
void RegisterAuthoringScenes(AuthoringSetup setup);

struct GameContent;

// What a launch with --author does before the first frame: reads the file (false with one
// message when it is not a level) and registers the editor's scenes with the game's data.
bool PrepareAuthoring(const std::string& file, const GameContent& content, std::string& error);
