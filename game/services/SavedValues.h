#pragma once
// The player's saved numbers, read with their ranges. A value of the wrong type or outside its
// range is not the player's progress but damage (or tampering): it reads as the default, one log
// line says so (once per key and process), and the store keeps it untouched, so nothing saved is
// ever overwritten because it could not be read.
//
//   int level = SavedValues::Level(GamePrefs::Store());          // "Level", 0 when absent
//   bool music = SavedValues::Switch(GamePrefs::Store(), "MusicState");
//   int coins = SavedValues::Currency(GamePrefs::Store(), 0);    // "Currency0"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace SavedValues {

// Far beyond any player (a level a minute for years), far below where level arithmetic overflows.
inline constexpr int32_t kMaxLevel = 10'000'000;

// An int within [min, max]; `fallback` when absent (silently) or damaged (reported once).
int32_t ReadInt(const engine::KeyValueStore& store, std::string_view key, int32_t fallback,
                int32_t min, int32_t max);

// "Level": how many levels were won, 0 to kMaxLevel.
int32_t Level(const engine::KeyValueStore& store);
// An on/off setting stored as 1 or 0: on when absent or not a number, off for any number but 1
// (the switches' rule); a number other than 0 or 1 is reported once.
bool Switch(const engine::KeyValueStore& store, std::string_view key);
// "Currency<id>": a non-negative amount, 0 when absent or damaged.
int32_t Currency(const engine::KeyValueStore& store, int id);
std::string CurrencyKey(int id);

// Forgets which keys were reported, so a test can see the report again.
void ResetReportedForTests();

}  // namespace SavedValues
