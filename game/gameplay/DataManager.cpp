/*
 * Turns the loaded gameplay assets into the pointers other systems read, and chooses the level to
 * play. Bind must come first: until it has run, Initialize does nothing and GetLevelData logs an
 * error and returns null, unless a scene level was set.
 */
#include "game/gameplay/DataManager.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "game/app/GamePrefs.h"
#include "game/services/SavedValues.h"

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
    // These pointers aim into assets_->levels, so that vector must not grow or be reordered while
    // it is bound.
    for (const LevelData& level : assets_->levels) LevelDatas.push_back(&level);
}

void DataManager::Initialize() {
    if (ObjectData) ObjectData->SetDictionary();
}

int DataManager::LevelIndexFor(int level, int count) {
    // With 10 levels, a stored 9 gives 9, 10 gives 17 % 10 = 7, and 13 gives 20 % 10 = 0.
    if (level < count) return level % count;
    // In 64 bits: a level near the int maximum must not wrap to a negative index.
    return static_cast<int>((static_cast<long long>(level) + 7) % count);
}

const LevelData* DataManager::GetLevelData() const {
    if (sceneLevel) return sceneLevel;
    const int count = static_cast<int>(LevelDatas.size());
    if (count == 0) {
        engine::Log::Error("DataManager: no levels to play");
        return nullptr;
    }
    return LevelDatas[static_cast<size_t>(LevelIndexFor(GamePrefs::SavedLevel(), count))];
}
