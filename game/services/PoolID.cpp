/*
 * Uses the enumerator's value as the array index, so the names must stay in the enum's order.
 */
#include "game/services/PoolID.h"

#include <array>

std::string_view PoolIDName(PoolID id) {
    static constexpr std::array<std::string_view, kPoolIDCount> names = {
        "Currency",    "CurrencyDropElement", "CurrencyText",
        "TorusObject", "BaseObject",          "MergeExplosion"};
    const auto index = static_cast<std::size_t>(id);
    return index < names.size() ? names[index] : std::string_view{};
}
