#pragma once
// The colour of a ring. `None` marks the absence of a ring (the top of an empty pillar); rings in
// level data always carry one of the seven colours. Level files name colours as written here.
//
//   ObjectTypeName(ObjectType::RedObject)  -> "RedObject"
//   ObjectTypeFromName("RedObject")        -> ObjectType::RedObject (std::nullopt if unknown)

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class ObjectType : std::int32_t {
    None = 0,
    BlueObject = 1,
    GreenObject = 2,
    OrangeObject = 3,
    PurpleObject = 4,
    RedObject = 5,
    TurquoiseObject = 6,
    YellowObject = 7,
};

inline constexpr int kObjectTypeColourCount = 7;

// Indexed by the enumeration's number.
inline constexpr std::array<std::string_view, kObjectTypeColourCount + 1> kObjectTypeNames = {
    "None",         "BlueObject", "GreenObject",     "OrangeObject",
    "PurpleObject", "RedObject",  "TurquoiseObject", "YellowObject",
};

constexpr std::string_view ObjectTypeName(ObjectType type) {
    auto index = static_cast<std::int32_t>(type);
    return index >= 0 && index <= kObjectTypeColourCount ? kObjectTypeNames[index] : "?";
}

// Only the seven colours; "None" is not a ring colour.
constexpr std::optional<ObjectType> ObjectTypeFromName(std::string_view name) {
    for (int i = 1; i <= kObjectTypeColourCount; ++i) {
        if (kObjectTypeNames[i] == name) return static_cast<ObjectType>(i);
    }
    return std::nullopt;
}
