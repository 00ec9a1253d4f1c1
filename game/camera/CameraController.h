#pragma once
// Follows one target from a fixed offset (world axes), closing a constant share of the distance
// at every fixed step, and looks at it. Put it on the node of an engine::Camera.
//
//   auto* follow = cameraNode->AddComponent<CameraController>();
//   follow->target = ring;
//   follow->offset = {0, 6, -8};
//
// smoothSpeed is used clamped to 0..1: 1 or more snaps to the offset at every step, 0 never moves
// the camera but it still turns to the target.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {
class Node;
}

class CameraController : public engine::Component {
public:
    engine::Ref<engine::Node> target;  // none: the camera stays as it is
    float smoothSpeed = 0.125f;        // share of the remaining distance per fixed step
    engine::Vec3 offset{};

    void OnFixedUpdate() override;
};
