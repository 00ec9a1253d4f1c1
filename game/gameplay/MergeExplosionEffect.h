#pragma once
// The burst a ring leaves when it merges: plays when its node is activated (the pool hands it
// out) and deactivates its node when done, which returns it to the pool.

#include "engine/core/Component.h"
#include "engine/timer/Timer.h"
#include "game/services/IParticleEffect.h"

class MergeExplosionEffect : public engine::Component,
                             public Zavo::Managers::Pool::IParticleEffect {
public:
    float lifetime = 0.8f;  // seconds of game time

    void OnEnabled() override;
    void Play() override;
    bool isPlaying() const override { return finish.IsActive(); }

private:
    engine::Timer finish;
};
