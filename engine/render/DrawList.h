#pragma once
// What one camera sees of the live MeshRenderers this frame, in the order they are drawn:
// shadow catchers (no material: depth only), opaque renderers sorted by shader, material and mesh
// so that repeats sit side by side and batch, and transparent renderers back to front.
// Renderers outside the view are culled; every shadow caster and receiver, seen or not, is
// handed to the frame's ContactShadows (a shadow may fall into view from outside it).

#include <vector>

#include "engine/core/Matrix.h"
#include "engine/render/CameraView.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/RenderStats.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace engine::detail {

struct DrawItem {
    const Material* material;  // null: a shadow catcher, drawn into depth only
    const Mesh* mesh;
    float depth;  // view distance, for back-to-front order
    Mat4 model;
};

class DrawList {
public:
    DrawList();
    // Counts the culled renderers in `stats`.
    void Collect(const CameraView& view, ContactShadows& shadows, RenderStats& stats);

    const std::vector<DrawItem>& catchers() const { return catchers_; }
    const std::vector<DrawItem>& opaque() const { return opaque_; }
    const std::vector<DrawItem>& transparent() const { return transparent_; }

private:
    std::vector<DrawItem> catchers_, opaque_, transparent_;
};

}  // namespace engine::detail
