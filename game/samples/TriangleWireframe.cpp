/*
 * Draws the edges of a followed renderer's mesh as thin boxes. After each frame's updates it
 * compares the mesh and its version with those last shown, and rebuilds only on a change. The bars
 * are pooled child nodes placed at the mesh's own coordinates, so this node must share the mesh's
 * position and orientation.
 */
#include "game/samples/TriangleWireframe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace {
// In front of the mesh by a little more than the bars are thick, so they never sink into it.
constexpr float kLift = 0.03f;
}  // namespace

void TriangleWireframe::Follow(engine::MeshRenderer* renderer) {
    followed = renderer;
    // Forgetting the shown mesh makes the next update rebuild, even if the new renderer has the
    // same mesh.
    shownMesh = nullptr;
}

void TriangleWireframe::OnLateUpdate() {
    const engine::MeshRenderer* renderer = followed.Get();
    const engine::Mesh* mesh = renderer ? renderer->mesh.get() : nullptr;
    // The version catches a mesh refilled in place, where the pointer stays the same.
    if (mesh == shownMesh && (!mesh || mesh->version() == shownVersion)) return;
    shownMesh = mesh;
    shownVersion = mesh ? mesh->version() : 0;
    if (mesh)
        Rebuild(*mesh);
    else
        edges.clear();
    // Bars beyond the current edge count are hidden and kept for reuse.
    for (size_t i = edges.size(); i < bars.size(); ++i)
        if (engine::Node* bar = bars[i].Get()) bar->SetActive(false);
}

void TriangleWireframe::Rebuild(const engine::Mesh& mesh) {
    edges.clear();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = t[i + k], b = t[i + (k + 1) % 3];
            // Putting the smaller index first makes a shared edge equal from both sides. Triangles
            // 0, 1, 2 and 0, 2, 3 both hold {0, 2}, so they give 5 edges, not 6.
            const std::pair<uint32_t, uint32_t> edge{std::min(a, b), std::max(a, b)};
            if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
        }

    if (!barMesh) {
        // The box has sides of 1, so a bar's scale is also its size.
        barMesh = engine::Shapes::Box({1, 1, 1});
        barMaterial = engine::Material::Unlit(color);
    }
    if (bars.size() < edges.size()) bars.resize(edges.size());
    const auto& v = mesh.vertices();
    for (size_t i = 0; i < edges.size(); ++i) {
        engine::Node* bar = bars[i].Get();
        if (!bar) {
            bar = node()->CreateChild("Edge");
            auto* renderer = bar->AddComponent<engine::MeshRenderer>();
            renderer->mesh = barMesh;
            renderer->material = barMaterial;
            bars[i] = bar;
        }
        const engine::Vec3 a = v[edges[i].first], b = v[edges[i].second];
        const engine::Vec3 d = b - a;
        const float degrees = std::atan2(d.y, d.x) * engine::kRadToDeg;
        bar->SetLocalPosition((a + b) * 0.5f + engine::Vec3{0, 0, -kLift});
        bar->SetLocalRotation(engine::Quat::AngleAxis(degrees, {0, 0, 1}));
        // The extra width carries the bar half a width past each end, so bars overlap at corners.
        // An edge from (0, 0) to (3, 4) with width 0.02 is 5.02 long, centred on (1.5, 2) and
        // turned about 53 degrees.
        bar->SetLocalScale({d.Length() + width, width, width});
        if (!bar->activeSelf()) bar->SetActive(true);
    }
}
