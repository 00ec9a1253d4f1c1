/*
 * Moves a camera once per late update, by either a shake step or a chase step. Both look up the
 * anchor of the current mode again each time, and without one they leave the position alone. Shake
 * stores an offset and a time; while that time is above zero the shake step runs, and after that
 * the chase takes over.
 */
#include "game/camera/ChaseCam.h"

#include "engine/camera/CameraMath.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Zavo::Utility {

using engine::Node;
using engine::Vec3;

void ChaseCam::OnCreated() {
    chaseTimeReserve = chaseTime;
}

void ChaseCam::DisableRotation() {
    // Multiplies the stored value, not chaseTime itself, so repeated calls do not add up: with 0.5
    // in reserve, one call or three give 2 seconds.
    chaseTime = chaseTimeReserve * 4;
}

void ChaseCam::EnableRotation() {
    chaseTime = chaseTimeReserve;
}

void ChaseCam::Finish() {
    if (Node* anchor = CurrentAnchor()) anchor->SetLocalPosition({-6, 0, 0});
}

void ChaseCam::Shake() {
    Node* anchor = CurrentAnchor();
    if (!anchor) return;  // nothing to shake around
    // Kept in the parent's space, which SetLocalPosition in ShakeStep expects; adding the anchor
    // back each frame lets the shake follow a moving anchor.
    shakeMoveTo = node()->localPosition() - AnchorInLocalSpace(*anchor);
    shakeDuration = 0.5f;
}

void ChaseCam::SetCameraMode(int cMode) {
    if (cMode >= 0 && cMode < static_cast<int>(moveTo.size())) cameraMode = cMode;
}

Node* ChaseCam::CurrentAnchor() const {
    if (cameraMode < 0 || cameraMode >= static_cast<int>(moveTo.size())) return nullptr;
    return moveTo[cameraMode].Get();
}

Vec3 ChaseCam::AnchorInLocalSpace(const Node& anchor) const {
    const Node* parent = node()->parent();
    return parent ? parent->InverseTransformPoint(anchor.position()) : anchor.position();
}

void ChaseCam::OnLateUpdate() {
    const float deltaTime = engine::Time::deltaTime();
    if (shakeDuration > 0)
        ShakeStep(deltaTime);
    else
        ChaseStep(deltaTime);
}

void ChaseCam::ShakeStep(float deltaTime) {
    if (Node* anchor = CurrentAnchor())
        node()->SetLocalPosition(shakeMoveTo + AnchorInLocalSpace(*anchor) +
                                 engine::Random::InsideUnitSphere() * shakeAmount);
    // Runs down even without an anchor, or the chase would never resume.
    shakeDuration -= deltaTime * decreaseFactor;
}

void ChaseCam::ChaseStep(float deltaTime) {
    Node* camera = node();
    if (Node* anchor = CurrentAnchor())
        camera->SetPosition(engine::SmoothDamp(camera->position(), anchor->position(), mVelocity,
                                               chaseTime, engine::kNoSpeedLimit, deltaTime));
    Node* target = lookAt.Get();
    if (!target) return;
    Vec3 up = Vec3::Up();
    if (Node* roll = rollTo.Get())
        up = engine::SmoothDamp(camera->up(), roll->up(), mRollVelocity, chaseTime,
                                engine::kNoSpeedLimit, deltaTime);
    // Aims from the position set above, not from last frame's.
    camera->SetRotation(engine::LookAtRotation(camera->position(), target->position(), up));
}

}  // namespace Zavo::Utility
