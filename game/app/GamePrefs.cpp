#include "game/app/GamePrefs.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

namespace {
std::unique_ptr<engine::KeyValueStore>& Current() {
    static std::unique_ptr<engine::KeyValueStore> store;
    return store;
}
}  // namespace

engine::KeyValueStore& GamePrefs::Store() {
    auto& store = Current();
    if (!store) store = std::make_unique<engine::MemoryStore>();
    return *store;
}

void GamePrefs::Use(std::unique_ptr<engine::KeyValueStore> store) {
    Current() = std::move(store);
}

int GamePrefs::SavedLevel() {
    static int reported = 0;  // the last damaged value reported
    const int level = Store().GetInt("Level", 0);
    if (level >= 0 && level <= kMaxLevel) return level;
    if (level != reported) {
        reported = level;
        engine::Log::Error("saved \"Level\" is " + std::to_string(level) +
                           ", which no play reaches; starting from level 1");
    }
    return 0;
}

bool GamePrefs::SaveLevel(int level) {
    return Store().SetInt("Level", level);
}
