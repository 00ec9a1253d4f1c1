#pragma once
// Which bounding spheres a camera cannot see: the six clip planes of a view-projection matrix.
//
//   detail::Frustum frustum(view.projection * view.view);
//   if (frustum.SphereOutside(center, radius)) ...   // skip it this frame

#include "engine/core/Matrix.h"
#include "engine/core/Vector.h"

namespace engine::detail {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // True only when the whole sphere lies outside one of the planes: a sphere near a corner
    // may pass although it is not seen, never the other way round.
    bool SphereOutside(Vec3 center, float radius) const;

private:
    struct Plane {
        float a, b, c, d;  // a x + b y + c z + d >= 0 inside
    };
    Plane planes_[6];
};

}  // namespace engine::detail
