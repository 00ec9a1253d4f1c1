#pragma once
// The process's persistent key-value store ("Level", "LevelList", currencies, switches).
//
//   GamePrefs::Use(engine::OpenDefaultStore());   // at launch; tests and --prefs memory: a
//   MemoryStore int level = GamePrefs::Store().GetInt("Level", 0);
//
// Until a store is chosen a memory store stands in, so nothing a test does reaches the disk.

#include <memory>

#include "engine/storage/KeyValueStore.h"

class GamePrefs {
public:
    static engine::KeyValueStore& Store();
    // Replaces the store; the previous one is closed.
    static void Use(std::unique_ptr<engine::KeyValueStore> store);
};
