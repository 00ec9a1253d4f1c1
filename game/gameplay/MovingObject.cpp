/*
 * Runs a ring's jumps, scaling and punches as tweens, with one handle for each kind of motion so
 * that a new jump or scale replaces the running one. SetObject comes first: it stops what a reused
 * ring was still doing and caches the game feel data, without which the moves fall back to default
 * tuning. Hops and merges wait on bound timers before they act.
 */
#include "game/gameplay/MovingObject.h"

#include "engine/core/Node.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameFeelData.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/MergePlatform.h"
#include "game/visuals/RingSymbol.h"

namespace {
constexpr float kHopWait = 0.2f;
const GameFeelData kUntunedFeel{};  // used only when no data is loaded
}  // namespace

void MovingObject::SetObject(::ObjectType targetType, ::BaseObject* baseObject) {
    mergeDisposable.Dispose();
    rePlacementDisposable.Dispose();
    PunchTween.Kill(true);
    // Cleared by hand as well, since a flag left set would make PunchAnim ignore every later
    // request.
    punchAnim = false;
    JumpTween.Kill(false);
    ScaleTween.Kill(false);
    landingPlatform_ = nullptr;

    node()->SetLocalScale({1, 1, 1});
    gameFeelData = GameplayServices::GameFeel();
    ObjectType = targetType;
    if (TargetMeshRenderer) {
        std::shared_ptr<engine::Material> material;
        if (DataManager* data = GameplayServices::Data(); data && data->ObjectData)
            if (const ObjectInfo* info = data->ObjectData->GetObjectInfo(targetType))
                material = info->Material;
        // Set even when no row was found, so a reused ring does not keep its former colour's
        // material.
        TargetMeshRenderer->SetMaterial(std::move(material));
    }
    if (Symbol) Symbol->SetColour(targetType);
    BaseObject = baseObject;
}

void MovingObject::TeleportBaseObjectPosition(engine::Vec3 targetPosition) {
    node()->SetPosition(targetPosition);
}

void MovingObject::PunchAnim(const PunchData& punchData) {
    // A punch under way wins: further requests are dropped until its completion clears the flag.
    if (punchAnim) return;
    punchAnim = true;
    PunchTween.Kill(true);
    engine::Node* target = PunchTransform ? PunchTransform : node();
    PunchTween = engine::Tween::PunchScale(target, punchData.Punch, punchData.Time, punchData.Vib,
                                           punchData.Elasticity)
                     .OnComplete([this] { punchAnim = false; });
}

void MovingObject::StartJump(engine::Vec3 targetPosition, const MoveData& move, float delay) {
    JumpTween = engine::Tween::Jump(node(), targetPosition, move.JumpPower, 1, move.Time)
                    .SetEase(move.Ease)
                    .SetDelay(delay);
}

void MovingObject::MoveToBaseObject(engine::Vec3 targetPosition) {
    const GameFeelData& feel = gameFeelData ? *gameFeelData : kUntunedFeel;
    JumpTween.Kill(false);
    StartJump(targetPosition, feel.JumpToBaseObjectMoveData, 0);
    JumpTween.OnComplete([this] {
        // The pillar is read on landing, not at take-off. Callers assign BaseObject right after
        // starting the jump, so the punch goes to the new pillar.
        if (::BaseObject* pillar = BaseObject.Get()) pillar->GiveObjectPunchAnim();
    });
    PunchAnim(feel.MovingObjectSelectStartPunchData);
}

void MovingObject::MergeAreaMove(engine::Vec3 targetPosition, MergePlatform* mergePlatform) {
    const GameFeelData& feel = gameFeelData ? *gameFeelData : kUntunedFeel;
    JumpTween.Kill(false);
    landingPlatform_ = mergePlatform;
    StartJump(targetPosition, feel.JumpToMergeAreaMoveData, 0);
    JumpTween.OnComplete([this] {
        if (MergePlatform* platform = landingPlatform_.Get())
            platform->MergePlatformPlacementPunch();
    });
    const float s = feel.MovingObjectMergeScale;
    // Shrinking waits 0.25 s and then takes 0.25 s, so the ring reaches its merge scale 0.5 s
    // after the call.
    ScaleChange({s, s, s}, 0.25f, 0.25f);
    PunchAnim(feel.MovingObjectSelectStartPunchData);
}

void MovingObject::MoveToMergePlacementPosition(engine::Vec3 targetPosition, float delay) {
    // A newer call replaces a hop still waiting, and the wait starts over with the latest target
    // and delay.
    rePlacementDisposable.Dispose();
    hopTarget_ = targetPosition;
    hopDelay_ = delay;
    rePlacementDisposable =
        engine::Timer::After(kHopWait, [this] {
            const GameFeelData& feel = gameFeelData ? *gameFeelData : kUntunedFeel;
            // The running jump is cut when the wait ends, not when the hop is requested, so a ring
            // still in flight keeps flying until then. The delay adds to the wait: with 0.1 the
            // hop starts 0.3 s after the call, while the punch starts at 0.2 s.
            JumpTween.Kill(false);
            StartJump(hopTarget_, feel.JumpToMergeAreaPlacementMoveData, hopDelay_);
            PunchAnim(feel.MovingObjectSelectStartPunchData);
        }).BindTo(this);
}

void MovingObject::Merge(float delay) {
    mergeDisposable.Dispose();
    mergeDisposable = engine::Timer::After(delay, [this] {
                          GameplayServices::PlayMergeExplosion(node()->position(), material());
                          GameplayServices::PlayAudio(GameplayServices::Sound::Explosion);
                          GameplayServices::Raise(EventTypes::MergeMovingObject);
                          // Last, because the effect needs the ring's position and material first.
                          node()->SetActive(false);
                      }).BindTo(this);
}

void MovingObject::ScaleChange(engine::Vec3 target, float time, float delay) {
    ScaleTween.Kill(false);
    ScaleTween =
        engine::Tween::Scale(node(), target, time).SetEase(engine::Ease::InOutSine).SetDelay(delay);
}

void MovingObject::SetBaseObject(::BaseObject* baseObject) {
    BaseObject = baseObject;
}
