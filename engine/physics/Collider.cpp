/*
 * Tests rays against box, sphere and capsule colliders. Each Intersect moves the ray into the
 * node's local space, solves there for the parameter t of the first surface entry, and hands t and
 * a local normal to MakeHit, which builds the world-space result from the original ray. A ray that
 * starts inside a shape gives no hit, and neither does one with the shape behind it. Colliders add
 * themselves to Physics on construction and remove themselves on destruction.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// The ray in the collider node's local space; `t` stays comparable because the direction is not
// renormalised (a local t maps to the same world point).
struct LocalRay {
    Vec3 origin;
    Vec3 direction;
};

LocalRay ToLocal(const Node& node, const Ray& ray) {
    Mat4 toLocal = node.worldToLocalMatrix();
    return {toLocal.MultiplyPointAffine(ray.origin), toLocal.MultiplyVector(ray.direction)};
}

std::optional<RaycastHit> MakeHit(const Collider& c, const Ray& ray, const LocalRay&, float t, Vec3 localNormal) {
    if (t < 0) return std::nullopt;
    const Node& node = *c.node();
    Vec3 worldPoint = ray.GetPoint(t);
    RaycastHit hit;
    hit.collider = const_cast<Collider*>(&c);
    hit.node = c.node();
    hit.point = worldPoint;
    // Measured in world units rather than taken from t, which counts lengths of the ray direction.
    hit.distance = Distance(worldPoint, ray.origin);
    hit.normal = node.localToWorldMatrix().MultiplyVector(localNormal).Normalized();
    return hit;
}

// Smallest t >= 0 where origin + t*dir meets the sphere, or -1.
float RaySphere(Vec3 origin, Vec3 dir, Vec3 centre, float radius) {
    Vec3 oc = origin - centre;
    float a = Dot(dir, dir);
    // b is half the usual linear coefficient, hence b * b - a * c below. From (0, 0, -5) along +z
    // at a unit sphere at the origin, b = -5, c = 24, disc = 1 and t = 4.
    float b = Dot(oc, dir);
    float c = Dot(oc, oc) - radius * radius;
    if (c <= 0) return -1;  // starts inside: ignored, as ray casts from inside a collider are
    float disc = b * b - a * c;
    if (disc < 0 || a <= 0) return -1;
    float t = (-b - std::sqrt(disc)) / a;
    return t >= 0 ? t : -1;
}

}  // namespace

Collider::Collider() { Physics::Add(this); }
Collider::~Collider() { Physics::Remove(this); }

Vec3 Collider::worldCenter() const { return node()->TransformPoint(center); }

// Clips the ray against the three pairs of faces; the latest entry is the hit and its axis gives
// the normal. For a unit cube at the origin and a ray from z = -5 along +z, z gives 4.5 to 5.5, so
// t = 4.5 and the normal is -z.
std::optional<RaycastHit> BoxCollider::Intersect(const Ray& ray) const {
    LocalRay r = ToLocal(*node(), ray);
    Vec3 half = size * 0.5f;
    float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
    float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
    float o[3] = {r.origin.x, r.origin.y, r.origin.z};
    float d[3] = {r.direction.x, r.direction.y, r.direction.z};
    float tNear = -INFINITY, tFar = INFINITY;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it misses unless it starts between
        // them; this also avoids dividing by zero.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        // Entry through the low face has a normal towards minus; swapping means the ray came in
        // through the high face.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            axis = i;
            sign = s;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    if (tNear < 0 || axis < 0) return std::nullopt;  // behind, or starting inside
    Vec3 n{};
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    return MakeHit(*this, ray, r, tNear, n);
}

std::optional<RaycastHit> SphereCollider::Intersect(const Ray& ray) const {
    LocalRay r = ToLocal(*node(), ray);
    float t = RaySphere(r.origin, r.direction, center, radius);
    if (t < 0) return std::nullopt;
    Vec3 p = r.origin + r.direction * t;
    return MakeHit(*this, ray, r, t, (p - center).Normalized());
}

std::optional<RaycastHit> CapsuleCollider::Intersect(const Ray& ray) const {
    LocalRay r = ToLocal(*node(), ray);
    Vec3 axisDir{};
    (direction == Axis::X ? axisDir.x : direction == Axis::Y ? axisDir.y : axisDir.z) = 1;
    // height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5. At 2 *
    // radius or less the capsule becomes a sphere.
    const float halfSegment = std::max(0.0f, height * 0.5f - radius);
    const Vec3 a = center - axisDir * halfSegment;
    const Vec3 b = center + axisDir * halfSegment;

    // Starting inside the capsule: ignored.
    {
        float s = std::clamp(Dot(r.origin - a, axisDir), 0.0f, 2 * halfSegment);
        if ((r.origin - (a + axisDir * s)).LengthSquared() <= radius * radius) return std::nullopt;
    }

    float best = -1;
    Vec3 bestNormal{};
    // Cylinder body: remove the axis component and solve in the plane.
    Vec3 oc = r.origin - a;
    Vec3 dPerp = r.direction - axisDir * Dot(r.direction, axisDir);
    Vec3 oPerp = oc - axisDir * Dot(oc, axisDir);
    float qa = Dot(dPerp, dPerp);
    // A ray along the axis can't enter through the side, so only the caps are tried.
    if (qa > 1e-12f) {
        float qb = Dot(oPerp, dPerp);
        float qc = Dot(oPerp, oPerp) - radius * radius;
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            float along = Dot(oc + r.direction * t, axisDir);
            // Beyond the segment the infinite cylinder isn't part of the capsule; the caps cover
            // those ends.
            if (t >= 0 && along >= 0 && along <= 2 * halfSegment) {
                best = t;
                Vec3 p = r.origin + r.direction * t;
                bestNormal = (p - (a + axisDir * along)).Normalized();
            }
        }
    }
    for (Vec3 cap : {a, b}) {
        float t = RaySphere(r.origin, r.direction, cap, radius);
        // The smallest t is the outer surface, since any cap entry inside the body comes after the
        // body's own.
        if (t >= 0 && (best < 0 || t < best)) {
            best = t;
            bestNormal = (r.origin + r.direction * t - cap).Normalized();
        }
    }
    if (best < 0) return std::nullopt;
    return MakeHit(*this, ray, r, best, bestNormal);
}

}  // namespace engine
