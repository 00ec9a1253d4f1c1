/*
 * Ties the camera component to the scene and the screen: it finds the main camera and hands matrix
 * and screen-point work to the camera math. Results are computed afresh from the node's transform,
 * the lens fields and the screen size, so a change to one of them shows in the next call.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraMath.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

CameraProjection ProjectionOf(const Camera& c) {
    return CameraProjection(c.node()->localToWorldMatrix(), {c.fieldOfView, c.nearClipPlane, c.farClipPlane},
                            {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

}  // namespace

// Searches scenes in index order and returns the first match, skipping inactive or disabled
// cameras; null when none qualifies, so callers must check. The shared static list means calls
// must not overlap across threads.
Camera* Camera::main() {
    // Kept between calls: asked every frame (the render, the pointer), it allocates nothing.
    static std::vector<Camera*> cameras;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        cameras.clear();
        SceneManager::GetSceneAt(i)->FindComponents<Camera>(cameras);
        for (Camera* c : cameras)
            if (c->isActiveAndEnabled() && c->node()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Mat4 Camera::viewMatrix() const { return ViewFromWorld(node()->localToWorldMatrix()); }

Mat4 Camera::projectionMatrix() const {
    return PerspectiveProjection(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const { return ProjectionOf(*this).WorldToScreenPoint(p); }

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ProjectionOf(*this).ScreenToWorldPoint(s); }

Ray Camera::ScreenPointToRay(Vec2 s) const { return ProjectionOf(*this).ScreenPointToRay(s); }

}  // namespace engine
