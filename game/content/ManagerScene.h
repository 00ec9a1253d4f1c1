#pragma once
// The game's scenes around the level: "EmptyScene" (the first scene: makes sure the manager
// scene is loaded and the hub has started), "ManagerScene" (the hub and every manager; never
// unloaded), "LevelLoaderScene" (brings in the level scene and removes itself) and the level scene.
//
//   GameContent content;
//   content.assets = GameplayAssets::Load(reports);
//   content.poolTable = ...LoadScriptablePooling(report);
//   RegisterGameScenes(content);
//   engine::SceneManager::LoadScene(kEmptySceneName);   // the rest follows frame by frame

#include <memory>

#include "game/gameplay/GameplayAssets.h"
#include "game/gameplay/LevelData.h"
#include "game/services/ScriptablePooling.h"

namespace engine {
class Scene;
}

inline constexpr const char* kEmptySceneName = "EmptyScene";
inline constexpr const char* kManagerSceneName = "ManagerScene";
inline constexpr const char* kLevelLoaderSceneName = "LevelLoaderScene";

struct GameContent {
    std::shared_ptr<GameplayAssets> assets;  // the loaded data assets; required
    std::shared_ptr<const Zavo::Managers::Pool::ScriptablePooling> poolTable;  // required
    // When set, the only level played (a level file, or one level picked by number).
    std::shared_ptr<const LevelData> directLevel;
};

void RegisterGameScenes(GameContent content);

// The manager scene's content: hub, data holder, input marker; the hub starts when it goes live.
void BuildManagerScene(engine::Scene& scene, const GameContent& content);
