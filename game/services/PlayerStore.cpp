/*
 * Recognises a SQLite store by its runtime type and hands it to a background writer; other stores,
 * and a null one, are returned as they came.
 */
#include "game/services/PlayerStore.h"

#include "engine/storage/BackgroundStore.h"
#ifndef __EMSCRIPTEN__
#include "engine/storage/SqliteStore.h"
#endif

namespace PlayerStore {

std::unique_ptr<engine::KeyValueStore> OffTheFrame(std::unique_ptr<engine::KeyValueStore> store) {
#ifndef __EMSCRIPTEN__
    if (dynamic_cast<engine::SqliteStore*>(store.get()))
        return std::make_unique<engine::BackgroundStore>(
            std::move(store), std::chrono::duration_cast<std::chrono::milliseconds>(kCommitDelay));
#endif
    return store;
}

}  // namespace PlayerStore
