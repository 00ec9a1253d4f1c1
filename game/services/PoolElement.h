#pragma once
// Carried by every pooled instance. Deactivating an instance whose goBackOnDisable is set hands
// it back to its pool; moving it under another parent than the pool root is reported, so the
// end-of-level reset can bring it home before the level scene goes.
//
//   element->Deactivator();      // back to the pool (when goBackOnDisable)
//   element->GoBackToPool();     // into its queue, as it is

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/services/PoolID.h"

namespace Zavo::Managers::Pool {

class PoolingManager;

class PoolElement : public engine::Component {
public:
    PoolID PoolId() const { return poolId; }
    void SetPoolId(PoolID id) { poolId = id; }
    bool GoBackOnDisable() const { return goBackOnDisable; }
    bool IsApplicationQuitting() const { return isApplicationQuitting; }
    // In an idle queue right now; keeps a node from being queued twice.
    bool IsQueued() const { return queued; }

    void Initialize(bool gBackOnDisable, PoolID id);
    void GoBackToPool();
    void Deactivator();

    void OnDisabled() override;
    void OnApplicationQuit() override;
    void OnParentChanged() override;

    // The pool this element returns to: the one that made or last took it back, else the hub's.
    PoolingManager* Pool() const;

private:
    friend class PoolingManager;

    PoolID poolId = PoolID::Currency;
    bool goBackOnDisable = false;
    bool isApplicationQuitting = false;
    bool queued = false;
    engine::Ref<PoolingManager> pool;
};

}  // namespace Zavo::Managers::Pool
