/*
 * Looks up a sound's name by its number, so the names must stand in the enum's order.
 */
#include "game/services/AudioID.h"

#include <array>

std::string_view AudioIDName(AudioID id) {
    static constexpr std::array<std::string_view, kAudioIDCount> names = {
        "Collect", "Put", "Throw", "Music", "Explosion", "Take"};
    const auto index = static_cast<std::size_t>(id);
    return index < names.size() ? names[index] : std::string_view{};
}
