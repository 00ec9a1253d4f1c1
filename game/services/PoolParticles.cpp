#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/services/IParticleEffect.h"
#include "game/services/PoolingManager.h"

namespace Zavo::Managers::Pool {

void PoolingManager::PlayParticle(PoolID poolId, engine::Node* node) {
    auto* effect = node->GetComponentInChildren<IParticleEffect>();
    if (!effect) {
        if (!missingEffects.insert(poolId).second) return;  // said once per identifier
        engine::Log::Error("PoolingManager: '" + node->name() + "' has no particle effect to play");
        return;
    }
    // An effect that started by itself on activation is not burst twice.
    if (!effect->isPlaying()) effect->Play();
}

}  // namespace Zavo::Managers::Pool
