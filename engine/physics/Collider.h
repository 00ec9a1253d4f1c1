#pragma once
// Colliders for ray casts: box, sphere and capsule, in the local space of their node (so they
// follow its position, rotation and scale). Tag and layer are the node's.
//
//   auto* c = pillar->AddComponent<CapsuleCollider>();
//   c->height = 3; c->radius = 0.3f; c->center = {0, 1.5f, 0};
//   RaycastHit hit;
//   if (Physics::Raycast(ray, 1000, LayerMask::Of(kGroundLayer), hit)) ...

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace engine {

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vec3 center{};  // local space

    // Nearest intersection of a world-space ray with this collider, if any.
    virtual std::optional<RaycastHit> Intersect(const Ray& worldRay) const = 0;
    // The collider's centre in world space.
    Vec3 worldCenter() const;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    std::optional<RaycastHit> Intersect(const Ray& worldRay) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    std::optional<RaycastHit> Intersect(const Ray& worldRay) const override;
};

// A capsule along a local axis: total height includes both caps.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;
    std::optional<RaycastHit> Intersect(const Ray& worldRay) const override;
};

}  // namespace engine
