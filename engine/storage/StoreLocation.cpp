/*
 * Picks a data folder, puts the database file name under it, and opens the platform's store there.
 * An empty path stands for "no folder" and travels from DataFolderFrom up to OpenDefaultStore.
 * Whatever fails on the way, the caller still gets a store, if only one in memory.
 */
#include "engine/storage/StoreLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

#ifdef __EMSCRIPTEN__
#include "engine/storage/LocalStorageStore.h"
#else
#include "engine/storage/SqliteStore.h"
#endif

namespace engine {

std::filesystem::path DataFolderFrom(const char* xdgDataHome, const char* home) {
    // Relative values are to be ignored, so a stray setting never scatters saves by working folder.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "ringmerge";
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local/share/ringmerge";
    return {};
}

std::filesystem::path DefaultDataFolder() {
    const char* home = std::getenv("HOME");
    // A relative HOME also leads to the account lookup, since DataFolderFrom would reject it.
    // pw_dir lies in storage that a later getpwuid call may overwrite, so it is made into a path
    // right away.
    if (!home || home[0] != '/') {
        if (const passwd* account = getpwuid(getuid())) home = account->pw_dir;
    }
    return DataFolderFrom(std::getenv("XDG_DATA_HOME"), home);
}

std::filesystem::path DefaultStorePath() {
    std::filesystem::path folder = DefaultDataFolder();
    // Appending to an empty folder would give the relative path "prefs.db", a file in the working
    // folder.
    return folder.empty() ? folder : folder / "prefs.db";
}

std::unique_ptr<KeyValueStore> OpenDefaultStore() {
#ifdef __EMSCRIPTEN__
    if (LocalStorageStore::Available()) return std::make_unique<LocalStorageStore>();
    Log::Error("Store: the browser's localStorage is unavailable; progress will not be saved");
#else
    std::filesystem::path path = DefaultStorePath();
    if (path.empty()) {
        Log::Error("Store: no data folder (HOME and XDG_DATA_HOME unset); progress will not be saved");
    } else if (auto store = SqliteStore::Open(path)) {
        return store;
    } else {
        Log::Error("Store: using a memory store; progress will not be saved this session");
    }
#endif
    return std::make_unique<MemoryStore>();
}

}  // namespace engine
