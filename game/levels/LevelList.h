#pragma once
// The level order: level scene indices in play order, stored under "LevelList" as
// {"levels":[2,0,1]}.

#include <vector>

#include "game/levels/LevelListJson.h"  // its stored text form

namespace Zavo::Managers::Scene {

struct LevelList {
    std::vector<int> levels;
};

}  // namespace Zavo::Managers::Scene

