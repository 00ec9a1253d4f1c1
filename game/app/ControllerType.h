#pragma once
// The control scheme a level uses; None starts a level as soon as it has loaded.

#include <string_view>
#include <vector>

namespace Zavo::Managers {

enum class ControllerType {
    None = 0,
    Tap = 1,
    HoldDown = 2,
    Swipe = 3,
    Swerve = 4,
    HorizontalSwerve = 5
};

// Names in value order, as data assets write them.
inline const std::vector<std::string_view>& ControllerTypeNames() {
    static const std::vector<std::string_view> names = {"None",  "Tap",    "HoldDown",
                                                        "Swipe", "Swerve", "HorizontalSwerve"};
    return names;
}

}  // namespace Zavo::Managers
