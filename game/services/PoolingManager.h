#pragma once
// The object pool: one first-in-first-out queue of idle instances per PoolID, filled at start-up
// from the pool table, grown by one instance per take from an empty queue. Pillars, rings, the
// merge explosion and flying currency are taken from here and never created during play.
//
//   auto* pool = MainManager::Instance()->PoolingManager();
//   engine::Node* ring = pool->GetObjectById(PoolID::TorusObject);          // active, at the
//   origin pool->GetParticleById(PoolID::MergeExplosion, pos, {0.4f, 0.4f, 0.4f}, {-90, 0, 0},
//   nullptr); ring->GetComponent<PoolElement>()->Deactivator();                      // back to its
//   queue
//
// A node is at most once in a queue, and a handed-out node is in none. On LevelRestart and
// LevelFinish every handed-out instance is moved back under the pool root and deactivated.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "game/events/EventArgs.h"
#include "game/services/NodeQueue.h"
#include "game/services/PoolElement.h"
#include "game/services/PoolID.h"
#include "game/services/ScriptablePooling.h"

namespace Zavo::Managers::Pool {

class PoolingManager : public engine::Component {
public:
    // Authoring (the manager scene's builder), before Initialize.
    void SetPoolingData(std::shared_ptr<const ScriptablePooling> data) {
        poolingData = std::move(data);
    }
    void SetPoolParent(engine::Node* root) { poolParent = root; }
    void SetTestPoolId(PoolID id) { testPoolId = id; }
    const ScriptablePooling* PoolingData() const { return poolingData.get(); }
    engine::Node* PoolParent() const { return poolParent.Get(); }

    // Fills the queues and registers the end-of-level reset. Called once by the hub.
    void Initialize();

    // Takes an idle instance (or grows), places it in world space and activates it. Null when
    // the queue is empty and no pool table row is named after `poolId`.
    engine::Node* GetObjectById(PoolID poolId);
    engine::Node* GetObjectById(PoolID poolId, engine::Node* objectTransform);
    engine::Node* GetObjectById(PoolID poolId, engine::Vec3 position);
    engine::Node* GetObjectById(PoolID poolId, engine::Vec3 position, engine::Quat rotation);
    // Local scale set before activation.
    engine::Node* GetObjectById(PoolID poolId, engine::Vec3 position, engine::Quat rotation,
                                engine::Vec3 targetScale);

    // Takes an instance with no rotation, scales it, and plays its particle effect.
    engine::Node* GetParticleById(PoolID poolId, engine::Node* referance);
    engine::Node* GetParticleById(PoolID poolId, engine::Node* referance, engine::Vec3 targetScale);
    // With parentInfo: moved under parentInfo's parent, keeping its world position.
    engine::Node* GetParticleById(PoolID poolId, engine::Vec3 position, engine::Vec3 targetScale,
                                  engine::Node* parentInfo);
    // World Euler angles (degrees) set after the scale.
    engine::Node* GetParticleById(PoolID poolId, engine::Vec3 position, engine::Vec3 targetScale,
                                  engine::Vec3 targetEuler, engine::Node* parentInfo);

    // Into the queue of the element's poolId, as it is.
    void GoBackToPool(PoolElement* elementToGoBackToPool);
    // Under the pool root (world position kept) and into its element's queue; stays active.
    void GoBackToPool(engine::Node* poolObject);
    // Deactivated and into the queue of `poolId`.
    void GoBackToPool(PoolID poolId, engine::Node* objectToAddPool);

    void PoolElementParentChanged(PoolElement* parentChangedObject);
    void OnPoolElementDestroyed(PoolElement* destroyedPoolElement);
    void GetTestObject();
    // End of a level: every handed-out instance home and deactivated.
    void ResetPool(Events::EventArgs* args);

    // Read access (tests, debug overlay).
    bool HasQueue(PoolID poolId) const { return objectPools.count(poolId) != 0; }
    std::size_t QueueCount(PoolID poolId) const;
    const NodeQueue* Queue(PoolID poolId) const;
    const std::vector<engine::Ref<PoolElement>>& ParentsChangedPoolObjects() const {
        return parentsChangedPoolObjects;
    }

private:
    // The one way into a queue: refuses a node that is already queued.
    void Enqueue(PoolID poolId, engine::Node* node, PoolElement* element);
    engine::Node* Take(PoolID poolId, engine::Vec3 position, engine::Quat rotation,
                       const engine::Vec3* targetScale);
    engine::Node* Grow(PoolID poolId, engine::Vec3 position, engine::Quat rotation);
    PoolElement* ElementOf(engine::Node* node, const PoolObject& row);
    void PlayParticle(PoolID poolId, engine::Node* node);

    std::shared_ptr<const ScriptablePooling> poolingData;
    engine::Ref<engine::Node> poolParent;
    PoolID testPoolId = PoolID::TorusObject;
    std::vector<engine::Ref<PoolElement>> parentsChangedPoolObjects;
    std::map<PoolID, NodeQueue> objectPools;
    std::set<PoolID> missingEffects;         // identifiers whose instances have no effect to play
    std::vector<PoolElement*> resetScratch;  // kept between resets so a reset allocates nothing
};

}  // namespace Zavo::Managers::Pool
