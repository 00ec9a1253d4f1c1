#include "engine/tween/TweenShapes.h"

#include <cmath>

#include "engine/core/Vector.h"

namespace engine {

float PunchWave(float p, int vibrato, float elasticity) {
    if (p <= 0 || p >= 1) return 0;
    if (vibrato <= 0) return std::sin(kPi * p);
    const float n = static_cast<float>(vibrato);
    // Divide by the envelope at the first crest so the first peak is the full punch.
    const float envelope = (1 - p) / (1 - 1 / (4 * n));
    float wave = std::sin(2 * kPi * n * p);
    if (wave < 0) wave *= Clamp01(elasticity);
    return envelope * wave;
}

float JumpArc(float p, int jumps, float power) {
    if (p <= 0 || p >= 1) return 0;
    const float n = static_cast<float>(jumps < 1 ? 1 : jumps);
    const float hop = p * n - std::floor(p * n);
    return 4 * power * hop * (1 - hop);
}

}  // namespace engine
