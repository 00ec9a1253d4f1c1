#pragma once
// Tuning of one kind of ring jump. A fresh record is all zero with the easing unset.
//
//   engine::Tween::Jump(node, to, move.JumpPower, 1, move.Time).SetEase(move.Ease);

#include "engine/tween/Ease.h"

struct MoveData {
    bool Jump = false;    // authored only: every move is a jump
    float JumpPower = 0;  // arc height, world units
    float Time = 0;       // seconds
    float Delay = 0;      // authored only
    engine::Ease Ease = engine::Ease::Unset;
};
