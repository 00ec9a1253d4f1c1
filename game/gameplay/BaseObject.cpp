/*
 * Keeps a pillar's stack of rings and fits its segments, cap and collider to the ring limit.
 * SetAuthored has to come first, because SetBaseObject clamps the limit to the number of segments.
 * After that, rings are pushed and popped at the back of ObjectStacks, and slot positions follow
 * from the ring count. The punch animations share one tween.
 */
#include "game/gameplay/BaseObject.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/gameplay/GameFeelData.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/MovingObject.h"

void BaseObject::SetAuthored(std::vector<engine::Node*> segments, engine::Node* cap,
                             float segmentStart, float segmentStep, float slotStart,
                             float slotStep) {
    pillarObjects = std::move(segments);
    pillarUpObjects = cap;
    pillarStartDistance = segmentStart;
    pillarDistance = segmentStep;
    torusStartDistance = slotStart;
    torusDistance = slotStep;
    // A pillar never holds more rings than it has segments (plus what a level over-fills).
    ObjectStacks.reserve(pillarObjects.size() + 4);
}

void BaseObject::SetBaseObject(engine::Vec3 targetPosition, int pillorLimit) {
    gameFeelData = GameplayServices::GameFeel();
    myCollider = node()->GetComponent<engine::CapsuleCollider>();
    node()->SetPosition(targetPosition);
    ObjectStacks.clear();
    SetBaseObjectPillorLimit(pillorLimit);
}

// With 6 segments and a target of 4, segments 0 to 3 show, the cap sits at start + 4 steps and the
// collider is 0.34 * 4 = 1.36 high. A target of 9 is cut to 6.
void BaseObject::SetBaseObjectPillorLimit(int targetLimit) {
    const int n = segmentCount();
    PillorLimit = std::min(targetLimit, n);
    for (int i = 0; i < n; ++i) {
        engine::Node* segment = pillarObjects[static_cast<size_t>(i)];
        if (i < PillorLimit) {
            segment->SetActive(true);
            segment->SetLocalPosition({0, pillarStartDistance + pillarDistance * i, 0});
        } else {
            segment->SetActive(false);
        }
    }
    // A negative limit (never in valid data) shows nothing and puts the cap on the base.
    const int shown = std::max(PillorLimit, 0);
    if (pillarUpObjects)
        pillarUpObjects->SetLocalPosition({0, pillarStartDistance + pillarDistance * shown, 0});
    if (!myCollider) myCollider = node()->GetComponent<engine::CapsuleCollider>();
    if (myCollider) myCollider->height = colliderDistance * static_cast<float>(shown);
}

bool BaseObject::FullCheck() const {
    // MovingObjectAdd does not check the limit, so callers ask here first. An over-filled pillar
    // also counts as full, and so does an empty one with limit 0.
    return ringCount() >= PillorLimit;
}

ObjectType BaseObject::LastObjectType() const {
    // Null references are skipped but stay in the stack, so ringCount still includes them.
    for (auto it = ObjectStacks.rbegin(); it != ObjectStacks.rend(); ++it)
        if (MovingObject* ring = it->Get()) return ring->ObjectType;
    return ObjectType::None;
}

MovingObject* BaseObject::GetMovingObject() {
    // Null references above the top live ring are dropped for good on the way down.
    while (!ObjectStacks.empty()) {
        MovingObject* ring = ObjectStacks.back().Get();
        ObjectStacks.pop_back();
        if (ring) return ring;
    }
    return nullptr;
}

engine::Vec3 BaseObject::SlotPosition(int k) const {
    // The offset is added along the world's y axis, so the node's rotation and scale do not affect
    // it.
    return node()->position() + engine::Vec3{0, torusStartDistance + torusDistance * k, 0};
}

engine::Vec3 BaseObject::MovingObjectAdd(MovingObject* movingObject) {
    ObjectStacks.emplace_back(movingObject);
    // The ring is already counted, hence the -1: a third ring gets slot 2, the same one
    // GetNewPlacementTorusPosition gave before the push. The ring itself is not moved here.
    return SlotPosition(ringCount() - 1);
}

engine::Vec3 BaseObject::GetNewPlacementTorusPosition() const {
    return SlotPosition(ringCount());
}

engine::Vec3 BaseObject::GetPillorLastPosition() const {
    return pillarUpObjects ? pillarUpObjects->position() : node()->position();
}

void BaseObject::PunchAnim(const PunchData& punchData, float delay) {
    // The previous punch is ended first, so two punches from here never scale the node together.
    if (PunchTween) PunchTween.Kill(true);
    PunchTween = engine::Tween::PunchScale(node(), punchData.Punch, punchData.Time, punchData.Vib,
                                           punchData.Elasticity)
                     .SetDelay(delay);
}

void BaseObject::TakePunch(float delay) {
    if (gameFeelData) PunchAnim(gameFeelData->BaseObjectTakeObjectPunchData, delay);
}

void BaseObject::GiveObjectPunchAnim() {
    if (gameFeelData) PunchAnim(gameFeelData->BaseObjectGiveObjectPunchData, 0);
}
