/*
 * Pushes a body with one force whose three components are drawn independently, so it can point
 * into any octant. A null body returns before any random number is drawn.
 */
#include "game/utility/RigidbodyExtension.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"

namespace Zavo::Extensions {

void RigidbodyExtension::RandomDash(engine::Rigidbody* rb, float minForce, float maxForce) {
    if (!rb) return;
    const float x = GetRandomValue(minForce, maxForce);
    const float y = GetRandomValue(minForce, maxForce);
    const float z = GetRandomValue(minForce, maxForce);
    rb->AddForce({x, y, z}, engine::ForceMode::Force);
}

float RigidbodyExtension::GetRandomValue(float minForce, float maxForce) {
    const float magnitude =
        engine::Random::Range(std::min(minForce, maxForce), std::max(minForce, maxForce));
    // For bounds 2 and 5, a magnitude of 3 becomes -3 when this draw is 0.
    return engine::Random::Range(0, 2) == 0 ? -magnitude : magnitude;
}

}  // namespace Zavo::Extensions
