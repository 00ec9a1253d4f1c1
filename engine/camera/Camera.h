#pragma once
// A perspective camera on a node: it looks down the node's forward axis (+Z), up is the node's up.
// Screen points are pixels with the origin at the bottom-left of Screen::width() x height().
//
//   Camera* cam = Camera::main();               // first live camera tagged "MainCamera"
//   Ray ray = cam->ScreenPointToRay({540, 960});
//   Vec3 screen = cam->WorldToScreenPoint(p);   // z = distance in front of the camera

#include "engine/core/Component.h"
#include "engine/core/Matrix.h"
#include "engine/core/Vector.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static Camera* main();

    float aspect() const;
    Mat4 viewMatrix() const;        // world -> view (view looks down -Z)
    Mat4 projectionMatrix() const;  // view -> clip, depth -1..1
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    Ray ScreenPointToRay(Vec2 screenPoint) const;
    Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;  // z = distance from the camera
    Vec3 WorldToScreenPoint(Vec3 worldPoint) const;
};

}  // namespace engine
