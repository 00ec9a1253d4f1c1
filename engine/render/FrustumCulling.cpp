/*
 * Extracts six clip planes from a matrix and tests spheres against them.
 */
#include "engine/render/FrustumCulling.h"

#include <cmath>

namespace engine::detail {

Frustum::Frustum(const Mat4& m) {
    auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) {
        return Plane{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    // Clip space keeps -w <= x <= w, so row 3 plus or minus another row gives a pair of planes.
    planes_[0] = add(r3, r0, 1);
    planes_[1] = add(r3, r0, -1);
    planes_[2] = add(r3, r1, 1);
    planes_[3] = add(r3, r1, -1);
    planes_[4] = add(r3, r2, 1);
    planes_[5] = add(r3, r2, -1);
}

bool Frustum::SphereOutside(Vec3 c, float radius) const {
    for (const Plane& p : planes_) {
        // The planes are not normalised, so the radius is scaled by the normal's length instead.
        float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -radius * length) return true;
    }
    return false;
}

}  // namespace engine::detail
