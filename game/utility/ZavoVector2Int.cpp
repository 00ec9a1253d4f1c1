/*
 * Converts between float and integer vectors and adds integer ones, each component by itself. Both
 * helpers work in a wider type and clamp before narrowing to 32 bits.
 */
#include "game/utility/ZavoVector2Int.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zavo::Utility {

namespace {

using Limits = std::numeric_limits<int32_t>;

int32_t Truncate(float value) {
    // NaN would pass through the clamp unchanged, and casting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    // Compared in double: the ends of the range are exact there.
    const double t = std::trunc(static_cast<double>(value));
    return static_cast<int32_t>(std::clamp(t, double{Limits::min()}, double{Limits::max()}));
}

int32_t SaturatingAdd(int32_t a, int32_t b) {
    // 2147483647 + 1 is 2147483648 in 64 bits and clamps back to 2147483647.
    const int64_t sum = int64_t{a} + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, Limits::min(), Limits::max()));
}

}  // namespace

engine::Vec2 ZavoVector2Int::GetVector2() const {
    return {static_cast<float>(X), static_cast<float>(Y)};
}

void ZavoVector2Int::SetFromVector2(engine::Vec2 vector2) {
    X = Truncate(vector2.x);
    Y = Truncate(vector2.y);
}

void ZavoVector2Int::Add(ZavoVector2Int addedVector) {
    X = SaturatingAdd(X, addedVector.X);
    Y = SaturatingAdd(Y, addedVector.Y);
}

}  // namespace Zavo::Utility
