#pragma once
// A ring: knows its colour and its pillar, and performs every motion of the puzzle itself
// (jumps onto pillars and into the merge area, hops along the platforms, shrinks, punches, and
// bursts when it merges). Its timers are bound to it: deactivating the ring drops them unfired.
//
//   ring->SetObject(ObjectType::RedObject, pillar);
//   ring->TeleportBaseObjectPosition(pillar->MovingObjectAdd(ring));
//   ring->MoveToBaseObject(slot);  ring->BaseObject = target;

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/ObjectType.h"
#include "game/gameplay/PunchData.h"

class BaseObject;
class MergePlatform;
class RingSymbol;
struct GameFeelData;

class MovingObject : public engine::Component {
public:
    ::ObjectType ObjectType = ::ObjectType::None;
    engine::MeshRenderer* TargetMeshRenderer = nullptr;  // drawn with its colour's material
    engine::Node* PunchTransform = nullptr;  // punches scale this; jumps move the ring's node
    RingSymbol* Symbol = nullptr;            // follows the colour; null on rings without one
    engine::Ref<::BaseObject> BaseObject;

    void SetObject(::ObjectType targetType, ::BaseObject* baseObject);
    void TeleportBaseObjectPosition(engine::Vec3 targetPosition);
    void SetBaseObject(::BaseObject* baseObject);
    void PunchAnim(const PunchData& punchData);
    void MoveToBaseObject(engine::Vec3 targetPosition);
    void MergeAreaMove(engine::Vec3 targetPosition, MergePlatform* mergePlatform);
    void MoveToMergePlacementPosition(engine::Vec3 targetPosition, float delay);
    void Merge(float delay);
    void ScaleChange(engine::Vec3 target, float time, float delay);

    // The colour's material from the colour table; null when the table has no row for it.
    const engine::Material* material() const {
        return TargetMeshRenderer ? TargetMeshRenderer->material.get() : nullptr;
    }
    bool isPunching() const { return punchAnim; }
    bool isMergePending() const { return mergeDisposable.IsActive(); }
    bool isHopPending() const { return rePlacementDisposable.IsActive(); }
    bool isJumping() const { return JumpTween.IsActive(); }

private:
    void StartJump(engine::Vec3 targetPosition, const struct MoveData& move, float delay);

    engine::Tween PunchTween;
    engine::Tween JumpTween;
    engine::Tween ScaleTween;
    const GameFeelData* gameFeelData = nullptr;
    bool punchAnim = false;
    engine::Timer mergeDisposable;
    engine::Timer rePlacementDisposable;
    engine::Ref<MergePlatform> landingPlatform_;  // punched when the jump into the area ends
    engine::Vec3 hopTarget_{};
    float hopDelay_ = 0;
};
