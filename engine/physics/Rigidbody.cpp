/*
 * Gathers forces into two sums, one multiplied by the step's length and one not, then spends both
 * in a single step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            acceleration_ += force / effectiveMass();
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocityChange_ += force / effectiveMass();
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
}

void Rigidbody::Integrate(float seconds) {
    // Returns before the sums are cleared, so pending forces wait for a real step.
    if (seconds <= 0) return;
    velocity += acceleration_ * seconds + velocityChange_;
    acceleration_ = {};
    velocityChange_ = {};
    // With drag 60 and 0.02 s the factor would be -0.2; the floor of 0 stops the body instead of
    // reversing it.
    velocity *= std::max(0.0f, 1 - drag * seconds);
    if (Node* n = node()) n->SetPosition(n->position() + velocity * seconds);
}

void Rigidbody::OnFixedUpdate() {
    Integrate(Time::fixedDeltaTime());
}

}  // namespace engine
