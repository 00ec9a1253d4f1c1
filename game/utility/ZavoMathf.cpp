/*
 * Linear rescaling through a fraction held to 0..1, so 12 in the range 0..10 counts as 10.
 */
#include "game/utility/ZavoMathf.h"

#include <algorithm>

namespace Zavo::Utility {

float ZavoMathf::Remap(float currentValue, float x1, float y1, float x2, float y2) {
    const float t = x1 == y1 ? 0 : std::clamp((currentValue - x1) / (y1 - x1), 0.0f, 1.0f);
    return x2 + (y2 - x2) * t;
}

}  // namespace Zavo::Utility
