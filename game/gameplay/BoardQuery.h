#pragma once
// Read-only view of the level being played, for automation and tests: where to press, and what
// the board holds. Everything is read through the level registry; without a level the answers
// are empty.
//
//   std::optional<engine::Vec3> p = BoardQuery::PillarColliderCenter(0, 2);   // stage 0 pillar 2
//   std::string line = BoardQuery::StateJson();
//   // {"stage":0,"pillars":[["RedObject","BlueObject"],[]],"merge":["RedObject"]}

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "game/gameplay/ObjectType.h"

class BaseObject;

namespace BoardQuery {

struct BoardState {
    int stage = 0;  // the stage in play; the stage count once the last one is done
    std::vector<std::vector<ObjectType>> pillars;  // that stage's pillars, rings bottom first
    std::vector<ObjectType> merge;                 // merge area, platform order
};

// Stage K's pillar L (build order), or null.
BaseObject* Pillar(int stage, int pillar);
int StageCount();
int PillarCount(int stage);
// World centre of that pillar's collider.
std::optional<engine::Vec3> PillarColliderCenter(int stage, int pillar);
// World centre of the collider tagged "MergeArea" under the merge area.
std::optional<engine::Vec3> MergeAreaColliderCenter();
BoardState State();
std::string StateJson();
std::string ToJson(const BoardState& state);

}  // namespace BoardQuery
