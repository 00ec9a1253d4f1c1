#pragma once
// Draws the edges of a mesh's triangles as thin bars just in front of it (towards a camera
// looking down +Z), so the triangulation of a flat polygon can be seen. Follows the mesh's
// edits; each edge shared by two triangles is drawn once.
//
//   auto* edges = node->AddComponent<TriangleWireframe>();
//   edges->Follow(polygonRenderer);

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Node;
}

class TriangleWireframe : public engine::Component {
public:
    float width = 0.035f;
    engine::Color color = engine::Color::Hex(0x2B3456);

    void Follow(engine::MeshRenderer* renderer);
    // Edges shown after the last refresh.
    size_t edgeCount() const { return edges.size(); }

    void OnLateUpdate() override;

private:
    void Rebuild(const engine::Mesh& mesh);

    engine::Ref<engine::MeshRenderer> followed;
    const engine::Mesh* shownMesh = nullptr;
    uint32_t shownVersion = 0;
    std::vector<std::pair<uint32_t, uint32_t>> edges;  // kept between rebuilds
    std::vector<engine::Ref<engine::Node>> bars;
    std::shared_ptr<engine::Mesh> barMesh;
    std::shared_ptr<engine::Material> barMaterial;
};
