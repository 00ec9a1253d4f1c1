#include "game/utility/SineMoveAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

void SineMoveAnimation::Apply(double clock) {
    const double s = clock * speed;
    const float r = std::clamp(static_cast<float>(s - 2 * std::floor(s / 2)), 0.0f, 2.0f);
    const float p = 1 - std::abs(r - 1);
    const float c = std::clamp(Zavo::Utility::EvaluateCurve(ease, p), 0.0f, 1.0f);
    node()->SetLocalPosition(engine::Lerp(startPos, endPos, c));
}

void SineMoveAnimation::OnStarted() {
    // Bound to this component: dropped at its first disable and not made again.
    updater = engine::Timer::EveryFrame([this] { Apply(engine::Time::time()); }).BindTo(this);
}
