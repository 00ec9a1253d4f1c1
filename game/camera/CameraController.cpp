/*
 * Moves its node part of the way towards the target's position plus offset, then turns it to the
 * target.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/camera/CameraMath.h"
#include "engine/core/Node.h"

void CameraController::OnFixedUpdate() {
    engine::Node* followed = target.Get();
    if (!followed) return;
    engine::Node* camera = node();
    const engine::Vec3 goal = followed->position();
    const engine::Vec3 desired = goal + offset;
    const engine::Vec3 position = camera->position();
    camera->SetPosition(position + (desired - position) * std::clamp(smoothSpeed, 0.0f, 1.0f));
    // Reads the position again after the move, so the view is aimed from the new place.
    camera->SetRotation(engine::LookAtRotation(camera->position(), goal));
}
