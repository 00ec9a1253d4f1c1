#pragma once
// One pillar of a stage: where it stands, how many rings it holds and its rings at the start,
// bottom first (the last entry is the top ring). x is relative to the stage row; y and z are world.

#include <vector>

#include "engine/core/Vector.h"
#include "game/gameplay/ObjectType.h"

struct SpawnInfo {
    engine::Vec3 SpawnPosition;
    int PillorLimit = 0;
    std::vector<ObjectType> ObjectTypes;
};
