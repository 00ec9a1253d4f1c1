#pragma once
// General tuning (assets/Gameplay/GameData.json). Exposed through the level registry; the puzzle
// rules themselves read none of it.

struct GameData {
    float LoseWaitTime = 5;
    float AimRotationSpeed = 10;
    float ThrowingMaximumForce = 10;
};
