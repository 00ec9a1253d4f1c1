#pragma once
// The process's persistent key-value store ("Level", "LevelList", currencies, switches).
//
//   GamePrefs::Use(engine::OpenDefaultStore());   // at launch; tests and --prefs memory: a
//   MemoryStore int level = GamePrefs::Store().GetInt("Level", 0);
//
// Until a store is chosen a memory store stands in, so nothing a test does reaches the disk.

#include <memory>

#include "engine/storage/KeyValueStore.h"

namespace engine {
class BackgroundStore;
}

class GamePrefs {
public:
    static engine::KeyValueStore& Store();
    // The stored "Level" (levels won), 0 when absent; a damaged value reads as 0, reported once
    // and left in the store (SavedValues::Level).
    static int SavedLevel();
    // Stores "Level"; false (logged) when the store refuses it.
    static bool SaveLevel(int level);
    // Replaces the store; the previous one is closed (a background writer saves what waits).
    static void Use(std::unique_ptr<engine::KeyValueStore> store);
    // The store's background writer, when it has one (the desktop's file, PlayerStore.h).
    static engine::BackgroundStore* Background();
    // Blocks until everything set so far is saved (at the end of a play, a window closing);
    // false when the store could not save it (logged). True at once for stores without a writer.
    static bool Flush();
};
