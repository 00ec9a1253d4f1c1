#pragma once
// Camera math without a scene: projection, screen points and rays, look-at and smoothing.
//
//   CameraProjection cam(node->localToWorldMatrix(), CameraLens{60, 0.3f, 1000}, {1080, 1920});
//   Ray ray = cam.ScreenPointToRay({540, 960});        // pixels, origin bottom-left
//   Vec3 s = cam.WorldToScreenPoint(p);                // s.z = depth in front of the camera
//   node->SetRotation(LookAtRotation(node->position(), target));
//   pos = SmoothDamp(pos, anchor, velocity, 0.5f, kNoSpeedLimit, dt);
//
// A camera looks down its node's forward axis (+Z) with the node's up as up; scale on the node is
// ignored. Depth is the distance along that forward axis, negative behind the camera.

#include <limits>

#include "engine/core/Matrix.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/Ray.h"

namespace engine {

struct CameraLens {
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
};

// Clip space of the renderer: view looks down -Z, depth -1..1.
Mat4 PerspectiveProjection(float fieldOfView, float aspect, float nearClipPlane,
                           float farClipPlane);
// World to view for a camera placed by `cameraToWorld` (a node's world matrix).
Mat4 ViewFromWorld(const Mat4& cameraToWorld);

class CameraProjection {
public:
    CameraProjection(const Mat4& cameraToWorld, const CameraLens& lens, Vec2 screenPixels);

    // From the camera's position through the pixel; the direction has unit length.
    Ray ScreenPointToRay(Vec2 pixel) const;
    // (pixel x, pixel y, depth). Behind the camera depth is negative and x, y are mirrored.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The world point at the pixel (x, y) and depth z.
    Vec3 ScreenToWorldPoint(Vec3 pixelAndDepth) const;

    const Mat4& view() const { return view_; }
    const Mat4& projection() const { return projection_; }
    Vec3 position() const { return position_; }
    Vec3 forward() const { return forward_; }

private:
    Mat4 view_, projection_, viewProjection_;
    // Only pointer picking needs it: inverted on first use.
    mutable Mat4 inverseViewProjection_;
    mutable bool inverted_ = false;
    Vec3 position_, forward_;
    Vec2 screen_;
};

// The rotation whose forward points from `from` to `target` and whose up leans towards `up`.
// Identity when the two points coincide.
Quat LookAtRotation(Vec3 from, Vec3 target, Vec3 up = Vec3::Up());

constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

// Critically damped approach to `target`: no overshoot, most of the way there in about
// `smoothTime` seconds. `velocity` is the caller's state, updated every call; `maxSpeed` caps
// the speed of the approach. A step of zero (or negative) time changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

}  // namespace engine
