#pragma once
// Triangulates its handler's polygon and shows it as a flat mesh on its own node.
//
//   auto* tester = node->AddComponent<Zavo::Utility::Triangulator::PolygonTester>();
//   tester->handler = pointHandler;
//   tester->DoTriangulate();       // again after the corners moved: the same mesh is refilled
//
// The mesh's vertices are the corners at (x, y, 0) in order and its triangles the
// triangulator's indices, so it faces a camera looking down +Z at the node.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/samples/PointGizmoHandler.h"

namespace Zavo::Utility::Triangulator {

class PolygonTester : public engine::Component {
public:
    engine::Ref<PointGizmoHandler> handler;
    std::vector<engine::Vec2> vertices2D;
    std::shared_ptr<engine::Material> meshMaterial;

    // Reads the handler's corners and material, triangulates and fills the mesh. The renderer
    // and its mesh are added by the first call and refilled by later ones. Without a handler
    // the polygon counts as empty (and a line is logged).
    void DoTriangulate();

    // What the last DoTriangulate made (null before it).
    engine::MeshRenderer* meshRenderer() const { return renderer.Get(); }
    const std::shared_ptr<engine::Mesh>& mesh() const { return polygonMesh; }

private:
    engine::Ref<engine::MeshRenderer> renderer;
    std::shared_ptr<engine::Mesh> polygonMesh;
};

}  // namespace Zavo::Utility::Triangulator
