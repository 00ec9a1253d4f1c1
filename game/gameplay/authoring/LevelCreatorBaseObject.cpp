/*
 * Keeps an authoring pillar's ring list, ring positions and drawn height in step. Adding or
 * removing a ring changes the list first and then redraws the pillar from the new count. The drawn
 * height (pillorLimit) is separate from PillarLimit, the capacity meant for the level, which none
 * of these methods touch. Rings are child nodes of the pillar, and the list refers to them from
 * bottom to top.
 */
#include "game/gameplay/authoring/LevelCreatorBaseObject.h"

#include <algorithm>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/gameplay/authoring/LevelCreator.h"
#include "game/gameplay/authoring/LevelCreatorMovingObject.h"

void LevelCreatorBaseObject::SetAuthored(std::vector<engine::Node*> pillarObjects_,
                                         engine::Node* pillarUpObjects_, float pillarStartDistance_,
                                         float pillarDistance_, float torusStartDistance_,
                                         float torusDistance_) {
    // Nothing is drawn here; the values take effect with the next SetBaseObjectPillorLimit or
    // AddMovingObject.
    pillarObjects = std::move(pillarObjects_);
    pillarUpObjects = pillarUpObjects_;
    pillarStartDistance = pillarStartDistance_;
    pillarDistance = pillarDistance_;
    torusStartDistance = torusStartDistance_;
    torusDistance = torusDistance_;
}

bool LevelCreatorBaseObject::AddMovingObject(ObjectType objectType) {
    // Looked up on each call, because the creator holds the ring template; the pillar must
    // therefore already sit below it in the tree.
    LevelCreator* creator = node()->GetComponentInParent<LevelCreator>();
    if (!creator) {
        engine::Log::Error("Authoring pillar '" + node()->name() +
                           "' has no LevelCreator above it: no ring added");
        return false;
    }
    engine::Node* ringNode =
        engine::TemplateRegistry::Shared().Instantiate(creator->MovingObjectTemplate, node());
    auto* ring = ringNode ? ringNode->GetComponent<LevelCreatorMovingObject>() : nullptr;
    if (!ring) {
        if (ringNode) engine::Engine::DestroyImmediate(ringNode);
        engine::Log::Error("Ring template '" + creator->MovingObjectTemplate.name +
                           "' does not build a LevelCreatorMovingObject: no ring added");
        return false;
    }
    ringNode->SetParent(node(), /*worldPositionStays=*/true);
    LevelCreatorMovingObjects.emplace_back(ring);
    // The type goes in first, as SetMaterial is given no colour to work from.
    ring->ObjectType = objectType;
    ring->SetMaterial();
    // The new ring is already in the list, hence n - 1 below. With a start of 0.5 and a step of
    // 0.4 the third ring sits 0.5 + 0.4 * 2 = 1.3 above the pillar's position.
    const int n = ringCount();
    ringNode->SetPosition(node()->position() +
                          engine::Vec3{0, torusStartDistance + torusDistance * (n - 1), 0});
    SetBaseObjectPillorLimit(n);
    return true;
}

void LevelCreatorBaseObject::RemoveLastObject() {
    if (LevelCreatorMovingObjects.empty()) return;
    // Fetched before pop_back removes the entry; it may be null, in which case only the entry
    // goes.
    LevelCreatorMovingObject* last = LevelCreatorMovingObjects.back().Get();
    LevelCreatorMovingObjects.pop_back();
    if (last) engine::Engine::DestroyImmediate(last->node());
    SetBaseObjectPillorLimit(ringCount());
}

void LevelCreatorBaseObject::ResetObject() {
    for (auto& ring : LevelCreatorMovingObjects)
        if (LevelCreatorMovingObject* r = ring.Get()) engine::Engine::DestroyImmediate(r->node());
    LevelCreatorMovingObjects = {};
}

void LevelCreatorBaseObject::SetBaseObjectPillorLimit(int targetLimit) {
    const int n = static_cast<int>(pillarObjects.size());
    // Cut to the segments there are: a target of 12 on a pillar with 10 draws 10, while the rings
    // keep their own heights.
    pillorLimit = std::min(targetLimit, n);
    for (int i = 0; i < n; ++i) {
        engine::Node* segment = pillarObjects[static_cast<size_t>(i)];
        segment->SetActive(i < pillorLimit);
        if (i < pillorLimit)
            segment->SetLocalPosition({0, pillarStartDistance + pillarDistance * i, 0});
    }
    // A negative target hides every segment, and the cap then rests at the start height. With a
    // start of 0.2, a step of 0.5 and three segments shown at 0.2, 0.7 and 1.2, the cap goes to
    // 1.7.
    const int shown = std::max(pillorLimit, 0);
    if (pillarUpObjects)
        pillarUpObjects->SetLocalPosition({0, pillarStartDistance + pillarDistance * shown, 0});
}
