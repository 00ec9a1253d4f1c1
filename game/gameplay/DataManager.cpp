#include "game/gameplay/DataManager.h"

#include "engine/core/Log.h"
#include "game/app/GamePrefs.h"

void DataManager::Bind(std::shared_ptr<GameplayAssets> assets) {
    assets_ = std::move(assets);
    LevelDatas.clear();
    sceneLevel = nullptr;
    if (!assets_) {
        GameData = nullptr;
        ObjectData = nullptr;
        GameFeelData = nullptr;
        return;
    }
    GameData = &assets_->gameData;
    ObjectData = &assets_->objectData;
    GameFeelData = &assets_->gameFeelData;
    for (const LevelData& level : assets_->levels) LevelDatas.push_back(&level);
}

void DataManager::Initialize() {
    if (ObjectData) ObjectData->SetDictionary();
}

int DataManager::LevelIndexFor(int level, int count) {
    if (level < count) return level % count;
    return (level + 7) % count;
}

const LevelData* DataManager::GetLevelData() const {
    if (sceneLevel) return sceneLevel;
    const int count = static_cast<int>(LevelDatas.size());
    if (count == 0) {
        engine::Log::Error("DataManager: no levels to play");
        return nullptr;
    }
    int level = GamePrefs::Store().GetInt("Level", 0);
    // A stored number below 0 can only come from a damaged save; play the first level.
    if (level < 0) level = 0;
    return LevelDatas[static_cast<size_t>(LevelIndexFor(level, count))];
}
