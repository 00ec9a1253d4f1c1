/*
 * Computes the rotation from the clock alone, so no error builds up between frames.
 */
#include "game/utility/RotateAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"

void RotateAnimation::Apply(double clock) {
    // At speed 0.5 and no offset, clock 3 gives 1.5 cycles and a phase of 0.5.
    const double cycles = (clock + offset) * speed;
    const float t = std::clamp(static_cast<float>(cycles - std::floor(cycles)), 0.0f, 1.0f);
    // A curve that overshoots is held at the end angles.
    const float d = std::clamp(Zavo::Utility::EvaluateCurve(ease, t), 0.0f, 1.0f);
    node()->SetLocalRotation(engine::Quat::Euler(engine::Lerp(from, to, d)));
}

void RotateAnimation::OnEnabled() {
    updater = engine::Timer::EveryFrame([this] { Apply(engine::Time::time()); }).BindTo(this);
}

void RotateAnimation::OnDisabled() {
    updater.Dispose();
}
