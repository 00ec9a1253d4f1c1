#pragma once
// A body that forces push about: mass, velocity and linear drag, integrated on its node's world
// position at every fixed step. No gravity and no collisions: ray casts stay the colliders' job.
//
//   auto* body = node->AddComponent<engine::Rigidbody>();
//   body->mass = 2;
//   body->AddForce({0, 30, 0});                          // continuous: spread over this step
//   body->AddForce({5, 0, 0}, engine::ForceMode::Impulse);
//
// Forces added between two fixed steps all act in the next one, then are cleared.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

enum class ForceMode {
    Force,           // continuous, per second, divided by mass
    Acceleration,    // continuous, per second, whatever the mass
    Impulse,         // at once, divided by mass
    VelocityChange,  // at once, whatever the mass
};

class Rigidbody : public Component {
public:
    float mass = 1;  // > 0; anything else acts as 1
    float drag = 0;  // share of the velocity lost per second
    Vec3 velocity{};

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // What the next fixed step will apply: continuous acceleration (per second) and the sudden
    // change of velocity.
    Vec3 pendingAcceleration() const { return acceleration_; }
    Vec3 pendingVelocityChange() const { return velocityChange_; }

    // One step of `seconds`: forces, then drag, then the move. The fixed step calls it.
    void Integrate(float seconds);
    void OnFixedUpdate() override;

private:
    float effectiveMass() const { return mass > 0 ? mass : 1; }

    Vec3 acceleration_{};
    Vec3 velocityChange_{};
};

}  // namespace engine
