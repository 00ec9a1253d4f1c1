/*
 * Copies the handler's corners and material, triangulates the corners and refills one mesh that a
 * renderer on this node shows. Calling it again updates the same mesh and renderer.
 */
#include "game/samples/PolygonTester.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "game/samples/triangulation/Triangulator.h"

namespace Zavo::Utility::Triangulator {

void PolygonTester::DoTriangulate() {
    if (const PointGizmoHandler* points = handler.Get()) {
        vertices2D = points->GetPoints();
        meshMaterial = points->GetMaterial();
    } else {
        engine::Log::Warning("PolygonTester on '" + (node() ? node()->name() : std::string()) +
                             "': no point handler, so no polygon to triangulate");
        // Clearing the corners empties the mesh below, so no old polygon stays on screen.
        vertices2D.clear();
    }

    const std::vector<int> indices = Triangulator(vertices2D).Triangulate();

    std::vector<engine::Vec3> corners;
    corners.reserve(vertices2D.size());
    // The indices refer to positions in vertices2D, so the corners must keep that order.
    for (const engine::Vec2& v : vertices2D) corners.push_back({v.x, v.y, 0});
    std::vector<uint32_t> triangles(indices.begin(), indices.end());

    if (!polygonMesh) polygonMesh = std::make_shared<engine::Mesh>();
    polygonMesh->Clear();
    polygonMesh->SetVertices(std::move(corners));
    polygonMesh->SetTriangles(std::move(triangles));
    // Normals come from the triangles and bounds from the vertices, so both must be set first.
    polygonMesh->RecalculateNormals();
    polygonMesh->RecalculateBounds();

    // One renderer for the node however often the polygon is triangulated again.
    engine::MeshRenderer* shown = renderer.Get();
    if (!shown && node()) {
        shown = node()->AddComponent<engine::MeshRenderer>();
        renderer = shown;
    }
    // Without a node there is nowhere to put a renderer, but the mesh has been filled.
    if (!shown) return;
    shown->mesh = polygonMesh;
    shown->material = meshMaterial;
}

}  // namespace Zavo::Utility::Triangulator
