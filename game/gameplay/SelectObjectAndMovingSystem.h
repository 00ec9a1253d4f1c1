#pragma once
// Pick-and-drop control. A press on a pillar lifts its top ring at once. Released within
// autoMoveTime (a tap) the tap auto-move places it; held longer (a drag) the ring follows the
// pointer over the ground at carrying height, a marker shows where it would land, and on release
// it jumps onto the pillar under the pointer if that has room, else into the merge area. Presses
// do nothing while the merge area is full. Reads the primary pointer every frame, and leaves
// alone a press the UI claimed (PointerInput::ClaimPress): it neither lifts nor drops a ring.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/IInitializable.h"

class BaseObject;
class MovingObject;

class SelectObjectAndMovingSystem : public engine::Component, public IInitializable {
public:
    engine::LayerMask BaseObjectLayer;  // pillar and merge-area colliders
    engine::LayerMask GroundLayerMask;  // the ground drags follow

    // Scene set-up: the drop-preview marker (scale 0 at rest).
    void SetMovingObjectVisual(engine::Node* marker) { movingObjectVisual = marker; }

    void Initialize() override;
    void OnUpdate() override;

    MovingObject* selectedObject() const { return selectedMovingObject.Get(); }
    BaseObject* dropTarget() const { return swerveContactBaseObject.Get(); }
    float holdTime() const { return timer; }
    float carryHeight() const { return selectObjectMovingPositionY; }
    engine::Node* marker() const { return movingObjectVisual; }

private:
    void MouseButtonDownAction();
    void MouseHoldAction();
    void MouseButtonUpAction();
    void SwerveObjectCheckBaseObject();
    void SwerveObject(engine::Vec3 targetPoint);
    void MovingObjectVisualOpenAction(bool open);
    bool Cast(engine::LayerMask mask, engine::Ray& outRay, engine::RaycastHit& outHit) const;
    void PlaceMarker(engine::Vec3 position);

    engine::Node* movingObjectVisual = nullptr;
    engine::Ray ray{};
    engine::RaycastHit raycastHit{};
    engine::Ray groundRay{};
    engine::RaycastHit groundRaycastHit{};
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<BaseObject> firstClickBaseObject;
    engine::Ref<MovingObject> selectedMovingObject;
    float timer = 0;
    float autoMoveTime = 0.25f;
    engine::Vec3 selectObjectStartPosition{};
    engine::Vec3 movingObjectSwerveTargetPosition{};
    float selectObjectStartMovingPositionY = 1.5f;
    float selectObjectMovingPositionY = 0;
    float selectObjectMovingPositionYAppendValue = 0.5f;
    engine::Tween movingObjectVisualOpenTween;
    bool firstPositionCheck = false;
    engine::Ref<BaseObject> swerveContactBaseObject;
    engine::Ref<BaseObject> checkContactBaseObject;
};
