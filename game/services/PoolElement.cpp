#include "game/services/PoolElement.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "game/app/MainManager.h"
#include "game/services/PoolingManager.h"

namespace Zavo::Managers::Pool {

void PoolElement::Initialize(bool gBackOnDisable, PoolID id) {
    goBackOnDisable = gBackOnDisable;
    poolId = id;
}

PoolingManager* PoolElement::Pool() const {
    if (PoolingManager* own = pool.Get()) return own;
    // Looked up rather than through MainManager::Instance(): an element torn down with its scene
    // must not conjure a new hub.
    auto* hub = engine::SceneManager::FindComponent<MainManager>();
    return hub ? hub->PoolingManager() : nullptr;
}

void PoolElement::GoBackToPool() {
    if (PoolingManager* p = Pool()) p->GoBackToPool(this);
}

void PoolElement::Deactivator() {
    node()->SetActive(false);
}

void PoolElement::OnDisabled() {
    // Engine::isQuitting as well: elements that were idle at the quit signal never heard it.
    if (!isApplicationQuitting && !engine::Engine::isQuitting() && goBackOnDisable) GoBackToPool();
}

void PoolElement::OnApplicationQuit() {
    isApplicationQuitting = true;
}

void PoolElement::OnParentChanged() {
    PoolingManager* p = Pool();
    if (p && node()->parent() != p->PoolParent()) p->PoolElementParentChanged(this);
}

}  // namespace Zavo::Managers::Pool
