#pragma once
// Where the game keeps its saved data, and the store each platform uses.
//
//   std::unique_ptr<engine::KeyValueStore> store = engine::OpenDefaultStore();
//
// Desktop: the SQLite file "prefs.db" in $XDG_DATA_HOME/ringmerge, or ~/.local/share/ringmerge when
// XDG_DATA_HOME is unset or not absolute. Browser: localStorage. When neither can be used the game
// still runs on a memory store and says once, in the log, that nothing will be saved.

#include <filesystem>
#include <memory>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// The rule above, from the two variables' values (either may be null); empty when both fail.
std::filesystem::path DataFolderFrom(const char* xdgDataHome, const char* home);
// The rule above for this process; falls back on the account's home folder when HOME is unset.
std::filesystem::path DefaultDataFolder();
std::filesystem::path DefaultStorePath();

std::unique_ptr<KeyValueStore> OpenDefaultStore();

}  // namespace engine
