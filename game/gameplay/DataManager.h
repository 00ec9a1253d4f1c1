#pragma once
// Holder of the gameplay data assets, on the manager scene and reached through the hub
// (MainManager::Instance()->DataManager). It picks the level to play from the persisted "Level".
//
//   dataManager->Bind(GameplayAssets::Load(reports));   // the loaded assets
//   dataManager->Initialize();                           // builds the colour table
//   const LevelData* level = dataManager->GetLevelData();

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameFeelData.h"
#include "game/gameplay/GameplayAssets.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/ObjectData.h"

class DataManager : public engine::Component {
public:
    ::GameData* GameData = nullptr;
    ::ObjectData* ObjectData = nullptr;
    ::GameFeelData* GameFeelData = nullptr;
    std::vector<const LevelData*> LevelDatas;  // play order; at least one

    // Points the four fields at `assets` and keeps them alive.
    void Bind(std::shared_ptr<GameplayAssets> assets);

    void Initialize();
    ::GameData* GetGameData() const { return GameData; }
    ::GameFeelData* GetGameFeelData() const { return GameFeelData; }
    // The level of the level scene built last, when the levels come as scenes of their own;
    // else the level for the stored "Level" (GamePrefs): in order once, then repeating from
    // index 7 on. Null when there are no levels.
    const LevelData* GetLevelData() const;
    // Set by a level scene built from one level; the scene choice of the catalogue has picked it.
    void SetSceneLevel(const LevelData* level) { sceneLevel = level; }
    // The index rule alone, for `level` >= 0 and `count` > 0.
    static int LevelIndexFor(int level, int count);

private:
    std::shared_ptr<GameplayAssets> assets_;
    const LevelData* sceneLevel = nullptr;
};
