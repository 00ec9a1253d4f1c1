#pragma once
// Motion and punch tuning of rings, pillars and merge platforms
// (assets/Gameplay/GameFeelData.json). JumpToMergeAreaMoveData.Time also times the merge area's
// merges and its fail check.

#include "game/gameplay/MoveData.h"
#include "game/gameplay/PunchData.h"

struct GameFeelData {
    float MovingObjectMergeScale = 0.75f;
    MoveData JumpToMergeAreaMoveData;
    MoveData JumpToBaseObjectMoveData;
    MoveData JumpToMergeAreaPlacementMoveData;
    PunchData MovingObjectSelectStartPunchData;
    PunchData BaseObjectTakeObjectPunchData;
    PunchData BaseObjectGiveObjectPunchData;
    PunchData MergePlatformPlacementPunchData;
};
