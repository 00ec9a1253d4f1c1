#pragma once
// Ray casts against the colliders of nodes active in the hierarchy.

#include <cstdint>
#include <vector>

#include "engine/physics/Ray.h"

namespace engine {

class Collider;

// A set of layers as bits: layer n is bit (1 << n).
struct LayerMask {
    uint32_t bits = ~0u;
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
    static constexpr LayerMask All() { return {~0u}; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
};

class Physics {
public:
    // Nearest hit within maxDistance among colliders whose node's layer is in the mask.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit);
    static size_t colliderCount();

private:
    friend class Collider;
    static void Add(Collider* c);
    static void Remove(Collider* c);
};

}  // namespace engine
