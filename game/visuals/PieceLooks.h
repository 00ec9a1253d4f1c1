#pragma once
// The meshes and materials every pillar, ring and platform shares, in the level and behind the
// main menu alike (one batch per kind). Built on first use.
//
//   const PieceLooks& look = PieceLooks::Shared();
//   PieceLooks::Draw(node, look.segment, look.pillar, /*castShadows=*/false);

#include <memory>

namespace engine {
class Mesh;
class Material;
class MeshRenderer;
class Node;
}  // namespace engine

struct PieceLooks {
    // Rounded rims leave a groove where two segments meet, so a pillar's slots can be counted.
    std::shared_ptr<engine::Mesh> segment, cap, base, torus, platform;
    std::shared_ptr<engine::Material> pillar, pillarCap, platformTop;

    static const PieceLooks& Shared();
    // Adds a renderer of `mesh` in `material` to the node.
    static engine::MeshRenderer* Draw(engine::Node* node, const std::shared_ptr<engine::Mesh>& mesh,
                                      const std::shared_ptr<engine::Material>& material,
                                      bool castShadows);
};
