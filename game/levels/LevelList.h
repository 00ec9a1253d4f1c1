#pragma once
// The level order: level scene indices in play order, stored under "LevelList" as
// {"levels":[2,0,1]}.

#include <vector>

#include "game/levels/LevelListJson.h"  // its stored text form

namespace Zavo::Managers::Scene {

struct LevelList {
    std::vector<int> levels;
};

// The order of every pass after the first, from the full order 0..n-1: the first `tutorials`
// entries dropped (the last entry always stays, so the order is never empty), then shuffled on
// the global generator when asked.
void DropTutorialsAndShuffle(std::vector<int>& order, int tutorials, bool shuffle);

}  // namespace Zavo::Managers::Scene
