#pragma once
// Small math helpers.
//
//   float y = ZavoMathf::Remap(5, 0, 10, 100, 200);          // 150, clamped to 100..200
//   Ring* nearest = ZavoMathf::FindClosest(point, rings);    // null for an empty list

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Vector.h"

namespace Zavo::Utility {

struct ZavoMathf {
    // Maps currentValue from x1..y1 onto x2..y2, clamped to the target range's ends. A reversed
    // input range (x1 > y1) still maps x1 to x2 and y1 to y2; an empty one (x1 == y1) gives x2.
    static float Remap(float currentValue, float x1, float y1, float x2, float y2);

    // The component whose node lies nearest to `position` (world); the earliest of equally near
    // ones; null entries are passed over; null when there is none.
    template <class T>
    static T* FindClosest(engine::Vec3 position, const std::vector<T*>& objects) {
        T* closest = nullptr;
        float best = 0;
        for (T* candidate : objects) {
            if (!candidate || !candidate->node()) continue;
            const float d = (candidate->node()->position() - position).LengthSquared();
            if (!closest || d < best) {
                closest = candidate;
                best = d;
            }
        }
        return closest;
    }
};

}  // namespace Zavo::Utility
