#pragma once
// What the pool starts when it hands out an effect (GetParticleById): a component of the effect's
// template implements it next to engine::Component.
//
//   class MergeExplosionEffect : public engine::Component, public
//   Zavo::Managers::Pool::IParticleEffect

namespace Zavo::Managers::Pool {

class IParticleEffect {
public:
    virtual ~IParticleEffect() = default;
    virtual void Play() = 0;
    virtual bool isPlaying() const = 0;
};

}  // namespace Zavo::Managers::Pool
