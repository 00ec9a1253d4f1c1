/*
 * Hands out scene nodes by PoolID and takes them back for reuse. Initialize fills objectPools from
 * the table; a take goes through Take, which dequeues or calls Grow, and a return goes through
 * Enqueue, where the element's queued flag stops a second entry. A deactivated element can come
 * back by itself through PoolElement::OnDisabled when its row asks for it. Elements moved under
 * another parent are noted in parentsChangedPoolObjects, which ResetPool walks to bring them under
 * the root before it deactivates them.
 */
#include "game/services/PoolingManager.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/MainManager.h"
#include "game/events/EventCallback.h"
#include "game/events/EventManager.h"

namespace Zavo::Managers::Pool {

using Events::EventAction;

namespace {
std::string Describe(const PoolElement* element) {
    return (element->node() ? element->node()->name() : std::string("?")) + " (PoolElement)";
}
}  // namespace

void PoolingManager::Initialize() {
    engine::Node* root = poolParent.Get();
    if (!poolingData) engine::Log::Error("PoolingManager: no pool table; every take grows");
    if (!root)
        engine::Log::Error("PoolingManager: no pool root; instances are made as scene roots");
    const auto& templates = engine::TemplateRegistry::Shared();
    const std::vector<PoolObject> noRows;
    const std::vector<PoolObject>& rows = poolingData ? poolingData->poolObjects : noRows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PoolObject& row = rows[i];
        // The row index becomes the identifier here, while Grow finds its row by poolName, so the
        // table must be in identifier order: row 3 has to be named TorusObject.
        const auto id = static_cast<PoolID>(i);
        // Creates the queue even for a row without instances, so HasQueue holds for each row.
        objectPools[id];
        if (row.objectCount > 0 && !templates.Has(row.objectTemplate.name)) {
            engine::Log::Error("PoolingManager: row " + std::to_string(i) + " (" + row.poolName +
                               "): template '" + row.objectTemplate.name +
                               "' is not registered; its queue starts empty");
            continue;
        }
        for (int n = 0; n < row.objectCount; ++n) {
            engine::Node* node = templates.Instantiate(row.objectTemplate, root);
            if (!node) break;
            PoolElement* element = ElementOf(node, row);
            // Id and pool are set before deactivation because that can run OnDisabled, which
            // returns the element through both. With goBackOnDisable set, the node may already be
            // queued when the Enqueue below runs, and the queued flag turns the second entry away;
            // without it, that Enqueue does the work.
            element->Initialize(row.goBackOnDisable, id);
            element->pool = this;
            node->SetActive(false);
            Enqueue(id, node, element);
        }
    }

    MainManager* hub = MainManager::Instance();
    Events::EventManager* bus = hub ? hub->EventManager() : nullptr;
    if (!bus) {
        engine::Log::Error("PoolingManager: no event bus; the pool is not reset at level end");
        return;
    }
    bus->Register(EventTypes::LevelRestart, EventAction::Bind<&PoolingManager::ResetPool>(this),
                  false);
    bus->Register(EventTypes::LevelFinish, EventAction::Bind<&PoolingManager::ResetPool>(this),
                  false);
}

PoolElement* PoolingManager::ElementOf(engine::Node* node, const PoolObject& row) {
    if (auto* element = node->GetComponent<PoolElement>()) return element;
    // Without one the instance could never come back; give it one and say so.
    engine::Log::Error("PoolingManager: template '" + row.objectTemplate.name +
                       "' has no PoolElement; one is added");
    return node->AddComponent<PoolElement>();
}

engine::Node* PoolingManager::GetObjectById(PoolID poolId) {
    return Take(poolId, {}, engine::Quat{}, nullptr);
}

engine::Node* PoolingManager::GetObjectById(PoolID poolId, engine::Node* objectTransform) {
    if (!objectTransform) return Take(poolId, {}, engine::Quat{}, nullptr);
    return Take(poolId, objectTransform->position(), objectTransform->rotation(), nullptr);
}

engine::Node* PoolingManager::GetObjectById(PoolID poolId, engine::Vec3 position) {
    return Take(poolId, position, engine::Quat{}, nullptr);
}

engine::Node* PoolingManager::GetObjectById(PoolID poolId, engine::Vec3 position,
                                            engine::Quat rotation) {
    return Take(poolId, position, rotation, nullptr);
}

engine::Node* PoolingManager::GetObjectById(PoolID poolId, engine::Vec3 position,
                                            engine::Quat rotation, engine::Vec3 targetScale) {
    return Take(poolId, position, rotation, &targetScale);
}

engine::Node* PoolingManager::Take(PoolID poolId, engine::Vec3 position, engine::Quat rotation,
                                   const engine::Vec3* targetScale) {
    NodeQueue& queue = objectPools[poolId];
    engine::Node* node = queue.Dequeue();
    if (node) {
        // Cleared before the node is handed out; left set, it would make Enqueue refuse the next
        // return.
        if (auto* element = node->GetComponent<PoolElement>()) element->queued = false;
        // Placement and scale come before activation, so components woken by SetActive start at
        // the final pose.
        node->SetPosition(position);
        node->SetRotation(rotation);
    } else {
        node = Grow(poolId, position, rotation);
        if (!node) return nullptr;
    }
    if (targetScale) node->SetLocalScale(*targetScale);
    node->SetActive(true);
    return node;
}

// Makes one extra instance, which goes straight to the caller and joins a queue only when it is
// returned. A value outside the enum has an empty name and matches no row, even one whose poolName
// is empty.
engine::Node* PoolingManager::Grow(PoolID poolId, engine::Vec3 position, engine::Quat rotation) {
    if (!poolingData) return nullptr;
    const std::string_view name = PoolIDName(poolId);
    const PoolObject* row = nullptr;
    for (const PoolObject& candidate : poolingData->poolObjects)
        if (!name.empty() && candidate.poolName == name) {
            row = &candidate;
            break;
        }
    if (!row) return nullptr;
    engine::Node* root = poolParent.Get();
    engine::Node* node = engine::TemplateRegistry::Shared().Instantiate(row->objectTemplate, root);
    if (!node) return nullptr;
    node->SetPosition(position);
    node->SetRotation(rotation);
    PoolElement* element = ElementOf(node, *row);
    element->Initialize(row->goBackOnDisable, poolId);
    element->pool = this;
    return node;
}

engine::Node* PoolingManager::GetParticleById(PoolID poolId, engine::Node* referance) {
    return GetParticleById(poolId, referance, engine::Vec3{1, 1, 1});
}

engine::Node* PoolingManager::GetParticleById(PoolID poolId, engine::Node* referance,
                                              engine::Vec3 targetScale) {
    const engine::Vec3 position = referance ? referance->position() : engine::Vec3{};
    return GetParticleById(poolId, position, targetScale, nullptr);
}

engine::Node* PoolingManager::GetParticleById(PoolID poolId, engine::Vec3 position,
                                              engine::Vec3 targetScale, engine::Node* parentInfo) {
    engine::Node* node = GetObjectById(poolId, position, engine::Quat{});
    if (!node) return nullptr;
    // Take has already activated the node, but scale and parent are settled before PlayParticle
    // starts the effect.
    node->SetLocalScale(targetScale);
    // The node becomes a sibling of parentInfo, not its child. A move away from the pool root is
    // reported through OnParentChanged, so ResetPool can fetch the node back.
    if (parentInfo) node->SetParent(parentInfo->parent(), true);
    PlayParticle(poolId, node);
    return node;
}

engine::Node* PoolingManager::GetParticleById(PoolID poolId, engine::Vec3 position,
                                              engine::Vec3 targetScale, engine::Vec3 targetEuler,
                                              engine::Node* parentInfo) {
    engine::Node* node = GetObjectById(poolId, position, engine::Quat{});
    if (!node) return nullptr;
    node->SetLocalScale(targetScale);
    node->SetEulerAngles(targetEuler);
    if (parentInfo) node->SetParent(parentInfo->parent(), true);
    PlayParticle(poolId, node);
    return node;
}

void PoolingManager::Enqueue(PoolID poolId, engine::Node* node, PoolElement* element) {
    NodeQueue& queue = objectPools[poolId];
    if (element) {
        // The flag makes this check constant-time; a node without an element needs the scan of the
        // queue below.
        if (element->queued) return;
        element->queued = true;
        // The pool that takes an element in becomes the one its later returns go to, ahead of the
        // hub's.
        element->pool = this;
    } else if (queue.Contains(node)) {
        return;
    }
    queue.Enqueue(node);
}

void PoolingManager::GoBackToPool(PoolElement* elementToGoBackToPool) {
    if (!elementToGoBackToPool) return;
    Enqueue(elementToGoBackToPool->PoolId(), elementToGoBackToPool->node(), elementToGoBackToPool);
}

void PoolingManager::GoBackToPool(engine::Node* poolObject) {
    if (!poolObject) return;
    PoolElement* element = poolObject->GetComponent<PoolElement>();
    if (!element) {
        engine::Log::Error("PoolingManager: '" + poolObject->name() +
                           "' has no PoolElement and is not taken back");
        return;
    }
    // OnParentChanged compares the new parent with the pool root, so this move home adds no
    // report.
    poolObject->SetParent(poolParent.Get(), true);
    Enqueue(element->PoolId(), poolObject, element);
}

void PoolingManager::GoBackToPool(PoolID poolId, engine::Node* objectToAddPool) {
    if (!objectToAddPool) return;
    // Queued first, so the element's own deactivation hook finds it queued and leaves it.
    Enqueue(poolId, objectToAddPool, objectToAddPool->GetComponent<PoolElement>());
    objectToAddPool->SetActive(false);
}

void PoolingManager::PoolElementParentChanged(PoolElement* parentChangedObject) {
    // Duplicates do no harm, since ResetPool then sets the same root again; an element destroyed
    // in the meantime reads as null there and is skipped.
    parentsChangedPoolObjects.emplace_back(parentChangedObject);
}

void PoolingManager::OnPoolElementDestroyed(PoolElement* destroyedPoolElement) {
    engine::Log::Info("element Destroyed : " + Describe(destroyedPoolElement));
}

void PoolingManager::GetTestObject() {
    GetObjectById(testPoolId);
}

void PoolingManager::ResetPool(Events::EventArgs*) {
    engine::Node* root = poolParent.Get();
    if (!root) {
        parentsChangedPoolObjects.clear();
        return;
    }
    // By index: bringing a node home re-reports pooled nodes below it, which join the walk.
    for (std::size_t i = 0; i < parentsChangedPoolObjects.size(); ++i)
        if (PoolElement* element = parentsChangedPoolObjects[i].Get())
            element->node()->SetParent(root, true);
    parentsChangedPoolObjects.clear();

    resetScratch.clear();
    // Must follow the move home, since the search covers only nodes below the root.
    root->GetComponentsInChildren<PoolElement>(resetScratch, false);
    // For elements with goBackOnDisable this also queues them, through OnDisabled and
    // GoBackToPool; one already queued is refused there.
    for (PoolElement* element : resetScratch) element->node()->SetActive(false);
    // Drops the raw pointers, which could dangle by the next reset, but keeps the vector's
    // capacity.
    resetScratch.clear();
}

std::size_t PoolingManager::QueueCount(PoolID poolId) const {
    // Uses find because operator[] would add an empty queue and make HasQueue true for an id that
    // was only asked about.
    auto it = objectPools.find(poolId);
    return it == objectPools.end() ? 0 : it->second.Count();
}

// The pointer stays valid while other queues are added, because std::map does not move its
// elements.
const NodeQueue* PoolingManager::Queue(PoolID poolId) const {
    auto it = objectPools.find(poolId);
    return it == objectPools.end() ? nullptr : &it->second;
}

}  // namespace Zavo::Managers::Pool
