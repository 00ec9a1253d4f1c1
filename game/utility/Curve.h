#pragma once
// An authored curve over 0..1 for the motion components: any function of the phase, usually an
// engine ease. An empty curve is the straight line.
//
//   anim->ease = [](float t) { return engine::Evaluate(engine::Ease::InOutSine, t); };

#include <functional>

namespace Zavo::Utility {

using Curve = std::function<float(float)>;

inline float EvaluateCurve(const Curve& curve, float t) {
    return curve ? curve(t) : t;
}

}  // namespace Zavo::Utility
