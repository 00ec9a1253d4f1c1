#pragma once
// The kind of level catalogue: level scenes, or templates placed into one scene (declared, not
// loaded: only scenes load).

#include <string_view>
#include <vector>

namespace Zavo::Managers {

enum class LevelTypes { None = 0, Scene = 1, Template = 2 };

inline const std::vector<std::string_view>& LevelTypesNames() {
    static const std::vector<std::string_view> names = {"None", "Scene", "Template"};
    return names;
}

}  // namespace Zavo::Managers
