#pragma once
// Lets the player reshape a PointGizmoHandler's polygon: a press near a corner (on screen) takes
// it, moving the pointer carries it across the polygon's plane, and every move triangulates the
// polygon again through its PolygonTester. Presses the UI claims are left alone.
//
//   auto* dragger = node->AddComponent<CornerDragger>();
//   dragger->handler = pointHandler;  dragger->tester = polygonTester;

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "game/samples/PointGizmoHandler.h"
#include "game/samples/PolygonTester.h"

namespace engine {
class Camera;
}

class CornerDragger : public engine::Component {
public:
    engine::Ref<Zavo::Utility::Triangulator::PointGizmoHandler> handler;
    engine::Ref<Zavo::Utility::Triangulator::PolygonTester> tester;
    // How far from a corner a press still takes it, as a share of the screen's shorter side.
    float grabRadius = 0.06f;

    // The corner being carried, or -1.
    int draggedCorner() const { return dragged; }

    void OnUpdate() override;

    // The corner whose sphere is nearest the screen point within the grab radius, or -1.
    int CornerAt(engine::Vec2 screen, const engine::Camera& camera) const;

private:
    // Where the pointer's ray meets the polygon's plane, in the handler's units.
    bool PlanePoint(engine::Vec2 screen, const engine::Camera& camera, engine::Vec2& out) const;

    int dragged = -1;
    engine::Vec2 grabOffset;  // corner minus the pointer's plane point at the press
};
