#pragma once
// Draws the live renderers of every loaded scene as one camera sees them, into the framebuffer
// that is bound, inside a viewport (nothing outside it is touched).
//
//   engine::Renderer renderer;                 // with a current GL ES 3 / WebGL 2 context
//   if (!renderer.Initialize()) ...            // shader errors are logged
//   renderer.Render(*engine::Camera::main(), {0, 0, width, height});
//
// Per frame, each step its own pass: the background (BackgroundPass), the draw list of what the
// camera sees (DrawList), shadow catchers into depth, opaque renderers in instanced batches
// (InstancedBatches), soft contact shadows (ContactShadows, ContactShadowPass), transparent
// renderers back to front, then additive particles (ParticlePass). Steady frames make no heap
// allocation. Render and RenderBackground leave the viewport set, and depth test, blending, face
// culling and the scissor test off, with no program or vertex array bound.

#include "engine/render/BackgroundPass.h"
#include "engine/render/CameraView.h"
#include "engine/render/ContactShadowPass.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/DrawList.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/InstancedBatches.h"
#include "engine/render/Lighting.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Viewport.h"

namespace engine {

class Camera;

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Initialize();
    bool ready() const { return ready_; }

    void Render(const Camera& camera, Viewport viewport);
    void Render(const CameraView& view, Viewport viewport);
    // Only the background (no camera yet).
    void RenderBackground(Viewport viewport);

    const RenderStats& stats() const { return stats_; }
    static inline Lighting lighting;

private:
    bool ready_ = false;
    detail::GpuMeshCache meshes_;
    detail::BackgroundPass background_;
    detail::InstancedBatches batches_;
    detail::ContactShadowPass shadowPass_;
    detail::ParticlePass particles_;
    detail::DrawList drawList_;
    detail::ContactShadows shadows_;
    RenderStats stats_;
};

}  // namespace engine
