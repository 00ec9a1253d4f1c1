#pragma once
// A camera rig that glides to one of several anchors (one per camera mode) with critically damped
// smoothing, looks at a target, can roll its up direction towards a reference node, and can
// shake. Put it on the node of an engine::Camera; it works in the frame's late updates, after
// everything it follows has moved.
//
//   auto* rig = cameraNode->AddComponent<Zavo::Utility::ChaseCam>();
//   rig->moveTo = {overview, closeUp};
//   rig->lookAt = board;
//   rig->shakeDuration = 0;        // no opening shake
//   rig->SetCameraMode(1);         // glides to closeUp
//   rig->Shake();                  // half a second of jitter around where it is
//
// While shaking (shakeDuration > 0) the camera holds its offset from the current anchor and
// jitters within shakeAmount of it; nothing else moves it. Afterwards the chase resumes from
// wherever the shake left it. The default shakeDuration shakes from the first frame, on the
// current anchor.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {
class Node;
}

namespace Zavo::Utility {

class ChaseCam : public engine::Component {
public:
    engine::Ref<engine::Node> lookAt;               // none: the rig does not turn the camera
    std::vector<engine::Ref<engine::Node>> moveTo;  // one anchor per camera mode
    engine::Ref<engine::Node> rollTo;               // none: world up
    float chaseTime = 0.5f;                         // seconds, of the chase and of the roll
    float shakeDuration = 0.5f;                     // remaining shake time
    float shakeAmount = 0.7f;                       // radius of the jitter
    float decreaseFactor = 1;                       // how fast the shake time runs down

    // The chase and the roll become four times slower, or go back to chaseTime as it stood when
    // the rig was created.
    void DisableRotation();
    void EnableRotation();
    // Moves the current anchor to (-6, 0, 0) in its parent's space.
    void Finish();
    // Half a second of shake around the camera's present offset from the current anchor.
    void Shake();
    // Switches to anchor cMode; an index outside moveTo keeps the current mode.
    void SetCameraMode(int cMode);

    int CameraMode() const { return cameraMode; }
    bool IsShaking() const { return shakeDuration > 0; }
    engine::Vec3 ShakeMoveTo() const { return shakeMoveTo; }

    void OnCreated() override;
    void OnLateUpdate() override;

private:
    engine::Node* CurrentAnchor() const;
    // The anchor's world position in the space the camera's local position is given in (its
    // parent's, or the world's for a root).
    engine::Vec3 AnchorInLocalSpace(const engine::Node& anchor) const;
    void ShakeStep(float deltaTime);
    void ChaseStep(float deltaTime);

    engine::Vec3 shakeMoveTo{};
    engine::Vec3 mVelocity{};
    engine::Vec3 mRollVelocity{};
    int cameraMode = 0;
    float chaseTimeReserve = 0.5f;
};

}  // namespace Zavo::Utility
