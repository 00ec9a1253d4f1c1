#pragma once
// Burst particle effect drawn with additive light that also covers part of what is behind (so a
// colour holds on a bright backdrop): soft glowing dots that fly out from the
// node, slow down, fall and fade; SetExplosion tints such a burst with one colour.
//
//   auto* fx = node->AddComponent<engine::ParticleSystem>();
//   fx->SetExplosion(engine::Color::Hex(0xE65165));   // preset look
//   fx->Play();                                        // or playOnEnable (next update)
//   if (!fx->isPlaying()) ...                           // finished: every particle has died
//
// Particles live in world space; the node's rotation aims the burst (its local +Z is the main
// direction) and its scale scales speed and size. Simulated on game time in the update hook.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/render/LiveList.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
        float spin;  // per-particle variation of colour brightness
    };

    int burstCount = 30;
    int maxParticles = 128;     // capacity, reserved when the component is created
    float lifetimeMin = 0.45f;  // seconds
    float lifetimeMax = 0.85f;
    float speedMin = 2.0f;  // world units per second
    float speedMax = 6.0f;
    float spreadAngle = 70.0f;  // degrees from local +Z; 180 = every direction
    float sizeStart = 0.35f;    // world units across
    float sizeEnd = 0.0f;
    float gravity = -6.0f;  // along world Y
    float drag = 2.5f;      // per second
    Color startColor = Color::White();
    Color endColor = Color::Clear();  // colour and alpha at the end of a particle's life
    // Burst at the first update after the node becomes active (so placement and colour set right
    // after activation, as a pool does, are used).
    bool playOnEnable = true;
    // When the burst has died out, deactivate the node (how pooled effects go back).
    bool deactivateWhenFinished = false;

    void Play();  // a new burst; particles of an earlier one keep flying
    void Emit(int count);
    void Stop();  // removes every particle
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Preset: a bright burst of sparks tinted with `color`, fading through white-hot to nothing.
    void SetExplosion(Color color);
    void SetSeed(uint64_t seed) { random_.Seed(seed); }

    static const std::vector<ParticleSystem*>& live() { return list().items(); }

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    ~ParticleSystem() override { list().Remove(liveSlot_); }

    // Advances the particles by dt seconds (the update hook passes the frame's game time).
    void Simulate(float dt);

private:
    friend class detail::LiveList<ParticleSystem>;
    static detail::LiveList<ParticleSystem>& list();
    int32_t liveSlot_ = -1;
    std::vector<Particle> particles_;
    Pcg32 random_;  // own generator: effects must not shift the game's random sequence
    bool hadParticles_ = false;
    bool pendingPlay_ = false;
};

}  // namespace engine
