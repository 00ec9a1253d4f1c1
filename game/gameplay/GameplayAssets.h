#pragma once
// The gameplay data assets loaded with the game: GameData, ObjectData and GameFeelData from the
// resource folder "Gameplay" and the levels from "levels" (Level1.json, Level2.json, ... in number
// order). A broken file is reported and left out; the rest still loads.
//
//   std::vector<engine::AssetReport> reports;    // one per file that had something to say
//   std::shared_ptr<GameplayAssets> assets = GameplayAssets::Load(reports);
//   for (auto& r : reports) r.Log();
//   if (!assets) ...                              // a broken data asset: nothing to play with
//   dataManager->Bind(assets);

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameFeelData.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/ObjectData.h"

struct GameplayAssets {
    GameData gameData;
    ObjectData objectData;
    GameFeelData gameFeelData;
    std::vector<LevelData> levels;
    std::vector<std::string> levelNames;  // parallel to levels

    // Null when GameData, ObjectData or GameFeelData is refused, or when no level loads.
    static std::shared_ptr<GameplayAssets> Load(std::vector<engine::AssetReport>& reports);
    // The level files of the folder in play order: "Level<number>" by number.
    static std::vector<std::string> LevelNamesInOrder(const std::vector<std::string>& names);
};
