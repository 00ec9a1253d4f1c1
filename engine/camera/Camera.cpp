#include "engine/camera/Camera.h"

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/SceneManager.h"

namespace engine {

Camera* Camera::main() {
    std::vector<Camera*> cameras;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
        cameras.clear();
        SceneManager::GetSceneAt(i)->FindComponents<Camera>(cameras);
        for (Camera* c : cameras)
            if (c->isActiveAndEnabled() && c->node()->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Mat4 Camera::viewMatrix() const {
    // The node looks down +Z; the view convention looks down -Z, hence the flip.
    Mat4 flip = Mat4::Scaling({1, 1, -1});
    Mat4 world = Mat4::TRS(node()->position(), node()->rotation(), {1, 1, 1});
    return flip * world.Inverse();
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    Vec3 view = viewMatrix().MultiplyPointAffine(p);
    Vec4 clip = projectionMatrix().Multiply({view.x, view.y, view.z, 1});
    float w = clip.w != 0 ? clip.w : 1e-12f;
    float ndcX = clip.x / w, ndcY = clip.y / w;
    return {(ndcX * 0.5f + 0.5f) * Screen::width(), (ndcY * 0.5f + 0.5f) * Screen::height(), -view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    // Direction through the pixel, scaled so its component along the view axis is s.z.
    Ray r = ScreenPointToRay({s.x, s.y});
    float along = Dot(r.direction, node()->forward());
    return r.origin + r.direction * (along > 1e-6f ? s.z / along : s.z);
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
    float ndcX = s.x / Screen::width() * 2 - 1;
    float ndcY = s.y / Screen::height() * 2 - 1;
    Mat4 inverse = viewProjectionMatrix().Inverse();
    Vec3 nearPoint = inverse.MultiplyPoint({ndcX, ndcY, -1});
    Vec3 farPoint = inverse.MultiplyPoint({ndcX, ndcY, 1});
    Vec3 origin = node()->position();
    return {origin, (farPoint - nearPoint).Normalized()};
}

}  // namespace engine
