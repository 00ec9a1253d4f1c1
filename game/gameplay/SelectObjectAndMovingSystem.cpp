/*
 * Turns the primary pointer into ring moves, frame by frame: the press picks a ring, the hold
 * steers it and keeps the drop target current, and the release places it. selectedMovingObject
 * gates the last two steps, which do nothing while it is null. The hold leaves its result in
 * swerveContactBaseObject, where null means the merge area, and timer decides on release whether
 * the gesture was a tap or a drag.
 */
#include "game/gameplay/SelectObjectAndMovingSystem.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/MovingObjectAutoMoveSystem.h"

namespace {
constexpr float kRayLength = 1000;
constexpr float kFollowRate = 12;
// Parking the marker far below the board hides it without touching its scale tween.
const engine::Vec3 kOutOfSight{0, -100, 0};

MergeAreaManager* MergeArea() {
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    return refs ? refs->MergeAreaManager : nullptr;
}
}  // namespace

void SelectObjectAndMovingSystem::Initialize() {
    mainCamera = engine::Camera::main();
}

void SelectObjectAndMovingSystem::OnUpdate() {
    const engine::PointerInput& pointer = engine::PointerInput::Primary();
    // A press the UI claimed is on a button or panel, not on the board.
    if (pointer.pressClaimed()) return;
    // Press, hold and release run in this order, so a frame that reports more than one of them
    // still selects before it steers or places.
    if (pointer.down()) MouseButtonDownAction();
    if (pointer.held()) MouseHoldAction();
    if (pointer.up()) MouseButtonUpAction();
}

bool SelectObjectAndMovingSystem::Cast(engine::LayerMask mask, engine::Ray& outRay,
                                       engine::RaycastHit& outHit) const {
    engine::Camera* camera = mainCamera.Get();
    // Without a camera every cast misses, so a press selects nothing.
    if (!camera) return false;
    outRay = camera->ScreenPointToRay(engine::PointerInput::Primary().position());
    return engine::Physics::Raycast(outRay, kRayLength, mask, outHit);
}

void SelectObjectAndMovingSystem::PlaceMarker(engine::Vec3 position) {
    if (movingObjectVisual) movingObjectVisual->SetPosition(position);
}

void SelectObjectAndMovingSystem::MouseButtonDownAction() {
    MergeAreaManager* area = MergeArea();
    if (!area || !area->GetMergeAreaActive()) return;
    timer = 0;
    // The mask also covers the merge area's collider, so the tag has to confirm that a pillar was
    // hit.
    if (!Cast(BaseObjectLayer, ray, raycastHit) || !raycastHit.node->CompareTag("BaseObject")) {
        selectedMovingObject = nullptr;
        return;
    }
    BaseObject* pillar = raycastHit.node->GetComponent<BaseObject>();
    firstClickBaseObject = pillar;
    MovingObject* ring = pillar ? pillar->GetMovingObject() : nullptr;
    selectedMovingObject = ring;
    if (!ring) return;
    // Carrying height is the ring's own height plus 0.5: a ring at y 1.2 is carried at 1.7.
    selectObjectMovingPositionY =
        ring->node()->position().y + selectObjectMovingPositionYAppendValue;
    // Until a hold frame casts again, the drop target is the ring's own pillar.
    swerveContactBaseObject = ring->BaseObject;
    MovingObjectVisualOpenAction(true);
}

void SelectObjectAndMovingSystem::MouseHoldAction() {
    if (!selectedMovingObject) return;
    // Time counts before the ground cast, so a press held off the ground still turns from tap into
    // drag. A miss leaves the ring, marker and drop target as they were.
    timer += engine::Time::deltaTime();
    if (!Cast(GroundLayerMask, groundRay, groundRaycastHit)) return;
    SwerveObjectCheckBaseObject();
    SwerveObject(groundRaycastHit.point);
}

void SelectObjectAndMovingSystem::SwerveObjectCheckBaseObject() {
    if (!Cast(BaseObjectLayer, ray, raycastHit)) {
        // Over neither a pillar nor the merge area, a dragged ring has no target and a release
        // sends it to the merge area; the carrying height returns to its starting value of 1.5.
        swerveContactBaseObject = nullptr;
        PlaceMarker(kOutOfSight);
        selectObjectMovingPositionY = selectObjectStartMovingPositionY;
        return;
    }
    if (raycastHit.node->CompareTag("BaseObject")) {
        BaseObject* pillar = raycastHit.node->GetComponent<BaseObject>();
        if (!pillar) return;
        checkContactBaseObject = pillar;
        selectObjectMovingPositionY =
            pillar->GetPillorLastPosition().y + selectObjectMovingPositionYAppendValue;
        // A full pillar is kept as the target too, with the marker hidden; the release checks for
        // room again and then chooses the merge area.
        swerveContactBaseObject = pillar;
        PlaceMarker(pillar->FullCheck() ? kOutOfSight : pillar->GetNewPlacementTorusPosition());
    } else if (raycastHit.node->CompareTag("MergeArea")) {
        swerveContactBaseObject = nullptr;
        MergeAreaManager* area = MergeArea();
        PlaceMarker(area ? area->GetActiveLastTorusPoint() : kOutOfSight);
    }
}

void SelectObjectAndMovingSystem::SwerveObject(engine::Vec3 targetPoint) {
    MovingObject* ring = selectedMovingObject.Get();
    if (!ring) return;
    BaseObject* home = ring->BaseObject.Get();
    // The first ground point of the gesture becomes the reference for the drag, and the flag stays
    // set until release.
    if (!firstPositionCheck) {
        firstPositionCheck = true;
        selectObjectStartPosition = targetPoint;
        if (home) home->TakePunch(0);
    }
    // The ring follows the pointer's offset from that reference, not the pointer itself, so it
    // does not snap to it. With the pillar at x 2, a grab at 2.3 and the pointer now at 3.3, the
    // target is x 3.
    const engine::Vec3 p = home ? home->node()->position() : ring->node()->position();
    movingObjectSwerveTargetPosition = {p.x + (targetPoint.x - selectObjectStartPosition.x),
                                        selectObjectMovingPositionY,
                                        p.z + (targetPoint.z - selectObjectStartPosition.z)};
    // During the tap window the target is worked out but the ring stays put.
    if (timer < autoMoveTime) return;
    // Each frame closes a share of the remaining gap: at 60 frames a second 12/60 = 0.2, so a gap
    // of 1 becomes 0.8, then 0.64. The clamp keeps frames longer than 1/12 s from overshooting.
    const float a = engine::Clamp01(kFollowRate * engine::Time::deltaTime());
    const engine::Vec3 current = ring->node()->position();
    ring->node()->SetPosition(current + (movingObjectSwerveTargetPosition - current) * a);
}

void SelectObjectAndMovingSystem::MovingObjectVisualOpenAction(bool open) {
    // Opening waits out the tap window, so a tap released earlier cancels it here before the
    // marker grows.
    movingObjectVisualOpenTween.Kill(false);
    if (!movingObjectVisual) return;
    if (open)
        movingObjectVisualOpenTween =
            engine::Tween::Scale(movingObjectVisual, {1, 1, 1}, 0.25f).SetDelay(autoMoveTime);
    else
        movingObjectVisualOpenTween = engine::Tween::Scale(movingObjectVisual, {0, 0, 0}, 0.25f);
}

void SelectObjectAndMovingSystem::MouseButtonUpAction() {
    MovingObject* ring = selectedMovingObject.Get();
    if (!ring) return;
    firstPositionCheck = false;
    MovingObjectVisualOpenAction(false);

    GameplayServices::Vibrate(GameplayServices::Haptic::MediumImpact);
    GameplayServices::PlayAudio(GameplayServices::Sound::Take);
    GameplayServices::Raise(EventTypes::SelectMovingObject);

    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    MergeAreaManager* area = refs ? refs->MergeAreaManager : nullptr;
    BaseObject* target = swerveContactBaseObject.Get();
    // The same limit as in SwerveObject: a hold of exactly autoMoveTime already counts as a drag.
    if (timer < autoMoveTime) {
        if (BaseObject* home = ring->BaseObject.Get()) home->TakePunch(0);
        if (refs && refs->MovingObjectAutoMoveSystem)
            refs->MovingObjectAutoMoveSystem->MovingObjectAutoMove(ring);
    } else if (!target || target->FullCheck()) {
        if (area) area->AddMovingObject(ring);
    } else {
        const engine::Vec3 slot = target->MovingObjectAdd(ring);
        ring->MoveToBaseObject(slot);
        ring->BaseObject = target;
    }
    selectedMovingObject = nullptr;
}
