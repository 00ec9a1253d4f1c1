#pragma once
// The game's sounds. The sound table holds one entry per identifier, indexed by its number.

#include <cstddef>
#include <string_view>

enum class AudioID {
    Collect = 0,
    Put = 1,
    Throw = 2,
    Music = 3,
    Explosion = 4,
    Take = 5,
};

inline constexpr std::size_t kAudioIDCount = 6;

// The enumerator's name; empty for a value outside the table.
std::string_view AudioIDName(AudioID id);
