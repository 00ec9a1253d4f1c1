#include "engine/camera/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vec3 Column(const Mat4& m, int c) {
    return {m.At(0, c), m.At(1, c), m.At(2, c)};
}

// e^-x to within 0.1% for the x of a frame step, cheaper than exp and exact enough to keep the
// approach free of overshoot.
float DecayFactor(float x) {
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

Mat4 PerspectiveProjection(float fieldOfView, float aspect, float nearClipPlane,
                           float farClipPlane) {
    return Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Mat4 ViewFromWorld(const Mat4& cameraToWorld) {
    Vec3 right = Column(cameraToWorld, 0).Normalized();
    Vec3 up = Column(cameraToWorld, 1).Normalized();
    Vec3 forward = Column(cameraToWorld, 2).Normalized();
    Vec3 eye = Column(cameraToWorld, 3);
    // Rows right, up, -forward: the node looks down +Z, the view down -Z.
    Mat4 view;
    const Vec3 rows[3] = {right, up, -forward};
    for (int r = 0; r < 3; ++r) {
        view.At(r, 0) = rows[r].x;
        view.At(r, 1) = rows[r].y;
        view.At(r, 2) = rows[r].z;
        view.At(r, 3) = -Dot(rows[r], eye);
    }
    return view;
}

CameraProjection::CameraProjection(const Mat4& cameraToWorld, const CameraLens& lens,
                                   Vec2 screenPixels)
    : view_(ViewFromWorld(cameraToWorld)),
      projection_(PerspectiveProjection(lens.fieldOfView, screenPixels.x / screenPixels.y,
                                        lens.nearClipPlane, lens.farClipPlane)),
      position_(Column(cameraToWorld, 3)),
      forward_(Column(cameraToWorld, 2).Normalized()),
      screen_(screenPixels) {
    viewProjection_ = projection_ * view_;
}

Ray CameraProjection::ScreenPointToRay(Vec2 pixel) const {
    float ndcX = pixel.x / screen_.x * 2 - 1;
    float ndcY = pixel.y / screen_.y * 2 - 1;
    if (!inverted_) {
        inverseViewProjection_ = viewProjection_.Inverse();
        inverted_ = true;
    }
    Vec3 onNearPlane = inverseViewProjection_.MultiplyPoint({ndcX, ndcY, -1});
    return {position_, (onNearPlane - position_).Normalized()};
}

Vec3 CameraProjection::WorldToScreenPoint(Vec3 world) const {
    Vec4 clip = viewProjection_.Multiply({world.x, world.y, world.z, 1});
    float depth = clip.w;  // the perspective matrix copies view-space -z into w
    float w = std::abs(depth) > 1e-12f ? depth : 1e-12f;
    return {(clip.x / w * 0.5f + 0.5f) * screen_.x, (clip.y / w * 0.5f + 0.5f) * screen_.y, depth};
}

Vec3 CameraProjection::ScreenToWorldPoint(Vec3 pixelAndDepth) const {
    Ray ray = ScreenPointToRay({pixelAndDepth.x, pixelAndDepth.y});
    // Every pixel's ray leans forward, so this never divides by zero.
    return ray.GetPoint(pixelAndDepth.z / Dot(ray.direction, forward_));
}

Quat LookAtRotation(Vec3 from, Vec3 target, Vec3 up) {
    Vec3 toTarget = target - from;
    if (toTarget.LengthSquared() < 1e-12f) return Quat::Identity();
    return Quat::LookRotation(toTarget, up);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2.0f / smoothTime;
    const float decay = DecayFactor(omega * deltaTime);
    // A speed limit is a limit on how far ahead the spring's anchor may be.
    const float maxOffset = std::max(0.0f, maxSpeed) * smoothTime;
    const float offset = std::clamp(current - target, -maxOffset, maxOffset);
    const float anchor = current - offset;
    // Exact step of x'' = -omega^2 x - 2 omega x' about the anchor, with the decay above.
    const float drive = (velocity + omega * offset) * deltaTime;
    velocity = (velocity - omega * drive) * decay;
    float next = anchor + (offset + drive) * decay;
    // Never pass the real target.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = 0;
    }
    return next;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(smoothTime, 1e-4f);
    const float omega = 2.0f / smoothTime;
    const float decay = DecayFactor(omega * deltaTime);
    const float maxOffset = std::max(0.0f, maxSpeed) * smoothTime;
    Vec3 offset = current - target;
    const float length = offset.Length();
    if (length > maxOffset) offset = offset * (maxOffset / length);
    const Vec3 anchor = current - offset;
    const Vec3 drive = (velocity + offset * omega) * deltaTime;
    velocity = (velocity - drive * omega) * decay;
    Vec3 next = anchor + (offset + drive) * decay;
    if (Dot(target - current, next - target) > 0) {
        next = target;
        velocity = {};
    }
    return next;
}

}  // namespace engine
