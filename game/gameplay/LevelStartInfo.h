#pragma once
// One stage: its pillars in the order they are built and searched by the tap auto-move.

#include <vector>

#include "game/gameplay/SpawnInfo.h"

struct LevelStartInfo {
    std::vector<SpawnInfo> SpawnInfos;
};
