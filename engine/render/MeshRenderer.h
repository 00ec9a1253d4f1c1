#pragma once
// Draws a mesh with a material at its node's world placement.
//
//   auto* r = node->AddComponent<engine::MeshRenderer>();
//   r->mesh = engine::Shapes::Torus(0.5f, 0.18f);
//   r->material = redMaterial;            // shared: recolouring it recolours every user
//   r->castShadows = true;                // soft contact shadow on the ground below
//
// Renderers that share mesh and material are drawn together in one instanced call.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LiveList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    // A soft round shadow on the shadow-receiving surface below the renderer's bounds.
    bool castShadows = false;
    // For a caster: while it rests on another caster (its bottom on the other's top, its centre
    // over it) it leaves no shadow of its own and widens the one below instead, so a stack of
    // pieces darkens the surface once. Off, it always casts its own.
    bool mergeShadowWhenStacked = false;
    // Marks a surface (the ground, a platform top) that contact shadows fall on. A receiver
    // without a material is not drawn itself: its shadows lie over whatever is behind (the
    // background), so a scene can stand on the backdrop.
    bool receiveShadows = false;

    void SetMaterial(std::shared_ptr<Material> m) { material = std::move(m); }
    const std::shared_ptr<Material>& sharedMaterial() const { return material; }

    // Live renderers, in no particular order.
    static const std::vector<MeshRenderer*>& live() { return list().items(); }

    void OnEnabled() override { list().Add(this, liveSlot_); }
    void OnDisabled() override { list().Remove(liveSlot_); }
    ~MeshRenderer() override { list().Remove(liveSlot_); }

private:
    friend class detail::LiveList<MeshRenderer>;
    static detail::LiveList<MeshRenderer>& list();
    int32_t liveSlot_ = -1;
};

}  // namespace engine
