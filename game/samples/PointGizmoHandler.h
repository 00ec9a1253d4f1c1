#pragma once
// Holds an authored 2D polygon (its corners in order, in its node's x-y plane) and the material
// its mesh is drawn with, and shows each corner as a red sphere of radius 0.1 while it has any.
//
//   auto* handler = node->AddComponent<Zavo::Utility::Triangulator::PointGizmoHandler>();
//   handler->vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
//   std::vector<engine::Vec2> corners = handler->GetPoints();   // a copy
//
// The spheres are child nodes named "Corner" kept in step with `vertices` after every frame's
// updates (DrawGizmos), so a corner moved during a frame is drawn where it went.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Node;
}

namespace Zavo::Utility::Triangulator {

class PointGizmoHandler : public engine::Component {
public:
    static constexpr float kGizmoRadius = 0.1f;

    std::vector<engine::Vec2> vertices;
    std::shared_ptr<engine::Material> textureMaterial;

    void SetMaterial(std::shared_ptr<engine::Material> material) {
        textureMaterial = std::move(material);
    }
    const std::shared_ptr<engine::Material>& GetMaterial() const { return textureMaterial; }
    std::vector<engine::Vec2> GetPoints() const { return vertices; }

    // One active sphere per corner at (x, y, 0); none without corners.
    void DrawGizmos();
    // The spheres drawn, active or not (tests).
    size_t gizmoCount() const { return spheres.size(); }
    engine::Node* gizmo(size_t i) const { return spheres[i].Get(); }

    void OnLateUpdate() override { DrawGizmos(); }

private:
    std::vector<engine::Ref<engine::Node>> spheres;
    std::shared_ptr<engine::Mesh> sphereMesh;
    std::shared_ptr<engine::Material> sphereMaterial;
};

}  // namespace Zavo::Utility::Triangulator
