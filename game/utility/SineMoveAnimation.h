#pragma once
// Moves its node back and forth between two local positions: a triangle wave of the game clock
// (period 2 / speed seconds) shaped by an authored curve; a sine-shaped curve makes it smooth.
// It starts before its first frame and stops for good at the first disable.
//
//   auto* bob = node->AddComponent<SineMoveAnimation>();
//   bob->speed = 1;
//   bob->startPos = {0, 0, 0};
//   bob->endPos = {0, 0.3f, 0};
//   bob->ease = [](float t) { return engine::Evaluate(engine::Ease::InOutSine, t); };

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/timer/Timer.h"
#include "game/utility/Curve.h"

class SineMoveAnimation : public engine::Component {
public:
    float speed = 0;
    engine::Vec3 startPos{};
    engine::Vec3 endPos{};
    Zavo::Utility::Curve ease;
    engine::Timer updater;  // the per-frame subscription, never renewed

    // The node's local position at game clock `clock`.
    void Apply(double clock);

    void OnStarted() override;
};
