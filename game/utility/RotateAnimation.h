#pragma once
// Turns its node between two Euler angles along an authored curve, restarting every cycle (a
// sawtooth of the game clock), while enabled.
//
//   auto* swing = node->AddComponent<RotateAnimation>();
//   swing->speed = 0.5f;                 // one cycle every 2 s
//   swing->from = {0, -30, 0};
//   swing->to = {0, 30, 0};
//   swing->ease = [](float t) { return std::sin(t * engine::kPi); };   // out and back

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/timer/Timer.h"
#include "game/utility/Curve.h"

class RotateAnimation : public engine::Component {
public:
    float speed = 0;   // cycles per second
    float offset = 0;  // seconds added to the game clock
    engine::Vec3 from{};
    engine::Vec3 to{};
    Zavo::Utility::Curve ease;
    engine::Timer updater;  // the per-frame subscription while enabled

    // The node's local rotation at game clock `clock`.
    void Apply(double clock);

    void OnEnabled() override;
    void OnDisabled() override;
};
