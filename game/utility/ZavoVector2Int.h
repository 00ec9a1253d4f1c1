#pragma once
// A 2D vector of 32-bit integers, made from integers or from a float vector (each component
// truncated toward zero: (2.9, -2.9) is (2, -2)). Floats beyond the integer range hold at its
// ends and NaN reads as 0; sums hold at the ends too, never wrap.
//
//   Zavo::Utility::ZavoVector2Int cell({2.9f, -2.9f});   // (2, -2)
//   cell.Add({1, 1});                                     // (3, -1)
//   engine::Vec2 v = cell.GetVector2();

#include <cstdint>

#include "engine/core/Vector.h"

namespace Zavo::Utility {

struct ZavoVector2Int {
    int32_t X = 0;
    int32_t Y = 0;

    constexpr ZavoVector2Int() = default;
    constexpr ZavoVector2Int(int32_t x, int32_t y) : X(x), Y(y) {}
    explicit ZavoVector2Int(engine::Vec2 vector2) { SetFromVector2(vector2); }

    engine::Vec2 GetVector2() const;
    void SetFromVector2(engine::Vec2 vector2);
    void Add(ZavoVector2Int addedVector);

    constexpr bool operator==(const ZavoVector2Int&) const = default;
};

}  // namespace Zavo::Utility
