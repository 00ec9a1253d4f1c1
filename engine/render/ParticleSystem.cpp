/*
 * Emits bursts of particles from the node and moves them in world space until their lifetime ends.
 * Enabling the component only requests a burst; the next update fires it, and later updates
 * simulate. Emit appends up to the capacity, Simulate removes the dead, and hadParticles_ links
 * the two so that the end of a burst is noticed once.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

// Never freed, so that a component destroyed during static destruction can still leave the list.
detail::LiveList<ParticleSystem>& ParticleSystem::list() {
    static auto* items = new detail::LiveList<ParticleSystem>();
    return *items;
}

void ParticleSystem::OnCreated() {
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnabled() {
    list().Add(this, liveSlot_);
    pendingPlay_ = playOnEnable;
}

void ParticleSystem::OnDisabled() {
    list().Remove(liveSlot_);
    Stop();
}

void ParticleSystem::OnUpdate() {
    if (pendingPlay_) {
        pendingPlay_ = false;
        Play();  // fresh particles start at the emitter this frame
        return;
    }
    Simulate(Time::deltaTime());
}

void ParticleSystem::Play() {
    // Cancels the burst requested by OnEnabled; otherwise a direct Play before the first update
    // would be followed by a second burst.
    pendingPlay_ = false;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    pendingPlay_ = false;
    particles_.clear();
    // Particles removed by hand do not count as a finished burst, so Simulate will not deactivate
    // the node for them.
    hadParticles_ = false;
}

void ParticleSystem::SetExplosion(Color color) {
    // Mostly the given colour with a little white-hot lift, so the burst reads as that
    // colour on a bright backdrop too.
    startColor = {std::min(1.0f, color.r * 0.8f + 0.2f), std::min(1.0f, color.g * 0.8f + 0.2f),
                  std::min(1.0f, color.b * 0.8f + 0.2f), 1};
    endColor = {color.r, color.g, color.b, 0};
    burstCount = 48;
    lifetimeMin = 0.4f;
    lifetimeMax = 0.8f;
    speedMin = 4.0f;
    speedMax = 14.0f;
    spreadAngle = 85.0f;  // a wide crown, seen well from above
    sizeStart = 1.0f;
    sizeEnd = 0.1f;
    gravity = -9.0f;
    drag = 3.0f;
}

void ParticleSystem::Emit(int count) {
    Node* n = node();
    if (!n) return;
    const Vec3 origin = n->position();
    const Quat rotation = n->rotation();
    const Vec3 s = n->lossyScale();
    // Mean of the absolute axis scales, so mirroring does not matter: (2, -2, 5) gives 3.
    const float scale = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3;
    const float cosSpread = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDegToRad);
    const size_t capacity = static_cast<size_t>(std::max(maxParticles, 0));
    // Particles over capacity are dropped. With room for 128 and 96 still alive, a burst of 48
    // adds 32.
    for (int i = 0; i < count && particles_.size() < capacity; ++i) {
        // Uniform direction in the cone around +Z: z uniform in [cos spread, 1].
        float z = cosSpread + (1 - cosSpread) * random_.Unit();
        float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        float a = 2 * kPi * random_.Unit();
        Vec3 local{ring * std::cos(a), ring * std::sin(a), z};
        float speed = speedMin + (speedMax - speedMin) * random_.Unit();
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * (speed * scale);
        p.age = 0;
        p.lifetime = std::max(0.01f, lifetimeMin + (lifetimeMax - lifetimeMin) * random_.Unit());
        p.size = scale * (0.7f + 0.6f * random_.Unit());
        p.spin = 0.75f + 0.25f * random_.Unit();
        particles_.push_back(p);
    }
    hadParticles_ = hadParticles_ || !particles_.empty();
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Exponential decay makes drag independent of the frame rate: two half steps slow a particle
    // as much as one full step.
    const float damping = std::exp(-drag * dt);
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = p.velocity * damping;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        // Survivors move forward in place, keeping their order; kept never passes i, so no unread
        // particle is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    // True only on the step where the last particle dies, so a system that has not emitted yet
    // does not switch its node off.
    if (hadParticles_ && particles_.empty()) {
        hadParticles_ = false;
        if (deactivateWhenFinished && node()) node()->SetActive(false);
    }
}

}  // namespace engine
