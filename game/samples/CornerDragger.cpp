/*
 * Turns pointer input into edits of a polygon's corners. A press picks the nearest corner on
 * screen, and while it is held the pointer's ray is cut with the polygon's plane to place that
 * corner. Each real move writes to the handler's vertices and has the tester triangulate them
 * again.
 */
#include "game/samples/CornerDragger.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerInput.h"

using Zavo::Utility::Triangulator::PointGizmoHandler;

int CornerDragger::CornerAt(engine::Vec2 screen, const engine::Camera& camera) const {
    const PointGizmoHandler* points = handler.Get();
    if (!points || !points->node()) return -1;
    // On a 1920 by 1080 screen the default 0.06 gives a reach of 64.8 pixels.
    const float reach = grabRadius * static_cast<float>(std::min(engine::Screen::width(),
                                                                 engine::Screen::height()));
    int best = -1;
    float bestDistance = reach;
    for (size_t i = 0; i < points->vertices.size(); ++i) {
        const engine::Vec2 v = points->vertices[i];
        const engine::Vec3 s =
            camera.WorldToScreenPoint(points->node()->TransformPoint({v.x, v.y, 0}));
        if (s.z <= 0) continue;  // behind the camera
        const float distance = (engine::Vec2{s.x, s.y} - screen).Length();
        // A corner exactly at the reach still counts, and of two equally near corners the later
        // one wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool CornerDragger::PlanePoint(engine::Vec2 screen, const engine::Camera& camera,
                               engine::Vec2& out) const {
    const engine::Node* plane = handler ? handler->node() : nullptr;
    if (!plane) return false;
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    const engine::Vec3 normal = plane->forward();
    const float facing = Dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;  // the ray runs along the plane
    // Distance along the ray to the plane: from z -10 looking along +Z at a plane at z 0 it is 10.
    // A negative result means the plane lies behind the ray's start.
    const float distance = Dot(plane->position() - ray.origin, normal) / facing;
    if (distance < 0) return false;
    const engine::Vec3 local = plane->InverseTransformPoint(ray.origin + ray.direction * distance);
    out = {local.x, local.y};
    return true;
}

void CornerDragger::OnUpdate() {
    const engine::PointerInput& pointer = engine::PointerInput::Primary();
    const engine::Camera* camera = engine::Camera::main();
    PointGizmoHandler* points = handler.Get();
    if (!camera || !points) {
        dragged = -1;
        return;
    }
    if (pointer.down() && !pointer.pressClaimed()) {
        dragged = CornerAt(pointer.position(), *camera);
        engine::Vec2 at;
        // Keeping the offset stops the corner from jumping to the pointer: corner (1, 1) pressed
        // at (0.9, 1) stays 0.1 to its right.
        if (dragged >= 0 && PlanePoint(pointer.position(), *camera, at))
            grabOffset = points->vertices[dragged] - at;
        else
            dragged = -1;
    }
    // The index is checked again because the vertex list may have shrunk since the press.
    if (dragged >= 0 && dragged < static_cast<int>(points->vertices.size()) && pointer.held()) {
        engine::Vec2 at;
        if (PlanePoint(pointer.position(), *camera, at)) {
            const engine::Vec2 moved = at + grabOffset;
            // A pointer held still costs no new triangulation.
            if (!(moved == points->vertices[dragged])) {
                points->vertices[dragged] = moved;
                if (auto* polygon = tester.Get()) polygon->DoTriangulate();
            }
        }
    }
    if (pointer.up() || !pointer.held()) dragged = -1;
}
