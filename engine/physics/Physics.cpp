/*
 * Keeps one process-wide list of collider pointers and answers a ray cast by testing them one
 * after another, so a cast's cost grows with the number registered.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {
std::vector<Collider*>& Colliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

void Physics::Add(Collider* c) { Colliders().push_back(c); }

void Physics::Remove(Collider* c) {
    auto& list = Colliders();
    auto it = std::find(list.begin(), list.end(), c);
    if (it != list.end()) list.erase(it);  // keeps creation order for tie-breaking
}

size_t Physics::colliderCount() { return Colliders().size(); }

// Writes to hit only when something is found; on false the caller's value stays as it was.
bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit) {
    bool found = false;
    for (Collider* c : Colliders()) {
        if (!c->isActiveAndEnabled() || !mask.Contains(c->node()->layer())) continue;
        std::optional<RaycastHit> h = c->Intersect(ray);
        // A hit at exactly maxDistance still counts.
        if (!h || h->distance > maxDistance) continue;
        // Ties go to the collider met first in creation order: stable across runs.
        if (!found || h->distance < hit.distance) {
            hit = *h;
            found = true;
        }
    }
    return found;
}

}  // namespace engine
