/*
 * Keeps a pool of sphere nodes in step with the polygon's corners, creating a sphere when a corner
 * first needs one and moving or hiding it after that.
 */
#include "game/samples/PointGizmoHandler.h"

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace Zavo::Utility::Triangulator {

void PointGizmoHandler::DrawGizmos() {
    if (!node()) return;
    // The pool only grows. Going from 5 corners to 3 leaves spheres 3 and 4 hidden, ready to be
    // shown again.
    if (spheres.size() < vertices.size()) spheres.resize(vertices.size());
    for (size_t i = 0; i < spheres.size(); ++i) {
        const bool shown = i < vertices.size();
        engine::Node* sphere = spheres[i].Get();
        // Made once per corner and reused after, so a steady polygon costs no allocation.
        if (!sphere && shown) {
            // One mesh and one material, made on first need, serve all the spheres.
            if (!sphereMesh) {
                sphereMesh = engine::Shapes::Sphere(kGizmoRadius, 24);
                sphereMaterial = engine::Material::Lit({1, 0, 0, 1});
            }
            sphere = node()->CreateChild("Corner");
            auto* renderer = sphere->AddComponent<engine::MeshRenderer>();
            renderer->mesh = sphereMesh;
            renderer->material = sphereMaterial;
            spheres[i] = sphere;
        }
        if (!sphere) continue;
        if (shown) sphere->SetLocalPosition({vertices[i].x, vertices[i].y, 0});
        if (sphere->activeSelf() != shown) sphere->SetActive(shown);
    }
}

}  // namespace Zavo::Utility::Triangulator
