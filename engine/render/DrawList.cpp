/*
 * Sorts the live renderers into three draw lists and passes their world boxes to the contact
 * shadows. Boxes are appended, so ContactShadows::BeginFrame belongs before Collect and Place
 * after it. The lists are refilled on each call and hold raw mesh and material pointers, so they
 * must not outlive those objects.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/FrustumCulling.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine::detail {

namespace {
Vec3 Column(const Mat4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// Half the size of the world-aligned box around `local` placed by `model`.
Vec3 WorldExtents(const Mat4& model, const Bounds& local) {
    const Vec3 c0 = Column(model, 0), c1 = Column(model, 1), c2 = Column(model, 2);
    const Vec3& e = local.extents;
    // Absolute values make the box cover any rotation: a quarter turn about y takes extents (2, 1,
    // 0.5) to (0.5, 1, 2).
    return {std::fabs(c0.x) * e.x + std::fabs(c1.x) * e.y + std::fabs(c2.x) * e.z,
            std::fabs(c0.y) * e.x + std::fabs(c1.y) * e.y + std::fabs(c2.y) * e.z,
            std::fabs(c0.z) * e.x + std::fabs(c1.z) * e.y + std::fabs(c2.z) * e.z};
}

// Puts equal material and mesh pairs next to each other, because InstancedBatches merges
// neighbours only.
bool ByState(const DrawItem& a, const DrawItem& b) {
    if (a.material->shader() != b.material->shader())
        return a.material->shader() < b.material->shader();
    if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
    return a.mesh->id() < b.mesh->id();
}
}  // namespace

DrawList::DrawList() {
    catchers_.reserve(8);
    opaque_.reserve(1024);
    transparent_.reserve(128);
}

void DrawList::Collect(const CameraView& view, ContactShadows& shadows, RenderStats& stats) {
    catchers_.clear();
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum(view.projection * view.view);
    // The view matrix's third row is the camera's backward axis in world space, hence the minus
    // sign.
    const Vec3 forward = -Vec3{view.view.At(2, 0), view.view.At(2, 1), view.view.At(2, 2)};

    for (MeshRenderer* r : MeshRenderer::live()) {
        const Mesh* mesh = r->mesh.get();
        const Material* material = r->material.get();
        if (!mesh || mesh->triangles().empty() ||
            (material && material->shader() == ShaderKind::Gradient))
            continue;
        // Without a material a renderer can serve only as a shadow catcher, so one that receives
        // no shadows has nothing to draw.
        if (!material && !r->receiveShadows) continue;
        const Mat4 model = r->node()->localToWorldMatrix();
        const Bounds& b = mesh->bounds();
        const Vec3 center = model.MultiplyPointAffine(b.center);
        const Vec3 extents = WorldExtents(model, b);
        if (r->receiveShadows) shadows.AddReceiver({center - extents, center + extents});
        if (r->castShadows)
            shadows.AddCaster({center - extents, center + extents}, r->mergeShadowWhenStacked);
        // This test comes after the shadow calls so that culled renderers still cast and receive.
        // The box's half diagonal is the sphere's radius: extents (2, 3, 6) give 7.
        if (frustum.SphereOutside(center, extents.Length())) {
            ++stats.culled;
            continue;
        }
        DrawItem item{material, mesh, Dot(center - view.position, forward), model};
        (!material ? catchers_ : material->transparent() ? transparent_ : opaque_).push_back(item);
    }

    std::sort(opaque_.begin(), opaque_.end(), ByState);
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Farther items go first, and ByState settles only exact ties, since blending depends on
        // depth order more than on batching.
        if (a.depth != b.depth) return a.depth > b.depth;
        return ByState(a, b);
    });
}

}  // namespace engine::detail
