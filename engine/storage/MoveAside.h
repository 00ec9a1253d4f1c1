#pragma once
// Keeps a broken file instead of overwriting it: "prefs.db" becomes
// "prefs.db.corrupt-20240131-154502" (a counter is added when that name is taken). Companion files
// named "<file>-wal" and "<file>-shm" move with it, so a fresh file at the old path never picks up
// the old file's journal.
//
//   std::string error;
//   if (auto moved = engine::MoveAside(path, &error)) ... else Log::Error(error);

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error);

}  // namespace engine
