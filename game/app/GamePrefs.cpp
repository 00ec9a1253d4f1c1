/*
 * Keeps the process's one key-value store in a function-local static, through which the level,
 * background-writer and flush calls all go.
 */
#include "game/app/GamePrefs.h"

#include "engine/storage/BackgroundStore.h"
#include "engine/storage/MemoryStore.h"
#include "game/services/SavedValues.h"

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
    // Destroys the previous store, so references taken from Store() earlier are dead; after a null
    // store the next Store() call makes a memory store.
    Current() = std::move(store);
}

int GamePrefs::SavedLevel() {
    return SavedValues::Level(Store());
}

bool GamePrefs::SaveLevel(int level) {
    return Store().SetInt("Level", level);
}

engine::BackgroundStore* GamePrefs::Background() {
    // Reads Current() so that asking does not create a store; casting null gives null.
    return dynamic_cast<engine::BackgroundStore*>(Current().get());
}

bool GamePrefs::Flush() {
    engine::BackgroundStore* store = Background();
    return !store || store->WaitSaved();
}
