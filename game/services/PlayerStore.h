#pragma once
// The player's store as the game keeps it. On the desktop the SQLite file is written off the
// frame by a background writer: a set costs the frame a few microseconds instead of a disk sync,
// and a level end's writes (the reward's coins, switches flipped since, the level and its order)
// land in one transaction. In the browser there are no threads; localStorage is written as it
// comes and is passed through unchanged, as is a memory store.
//
//   GamePrefs::Use(PlayerStore::OffTheFrame(engine::SqliteStore::Open(path)));

#include <chrono>
#include <memory>

#include "engine/storage/KeyValueStore.h"

namespace PlayerStore {

// How long a set outside a batch may wait for the next commit point: longer than a win's coin
// payments take (1.3 s), so they share the level end's transaction; short enough that a crash
// between levels costs at most a few seconds of switches.
constexpr std::chrono::seconds kCommitDelay(3);

std::unique_ptr<engine::KeyValueStore> OffTheFrame(std::unique_ptr<engine::KeyValueStore> store);

}  // namespace PlayerStore
