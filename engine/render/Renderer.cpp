#include "engine/render/Renderer.h"

#include "engine/camera/Camera.h"

namespace engine {

bool Renderer::Initialize() {
    if (ready_) return true;
    // Every pass builds its shader even after one fails, so the log names each broken one.
    bool ok = batches_.Initialize();
    ok = background_.Initialize() && ok;
    ok = shadowPass_.Initialize() && ok;
    ok = particles_.Initialize() && ok;
    ready_ = ok;
    return ok;
}

void Renderer::Render(const Camera& camera, Viewport viewport) {
    float aspect =
        viewport.height > 0 ? static_cast<float>(viewport.width) / viewport.height : 1.0f;
    Render(CameraView::From(camera, aspect), viewport);
}

void Renderer::RenderBackground(Viewport viewport) {
    if (!ready_ || viewport.width <= 0 || viewport.height <= 0) return;
    stats_ = {};
    // A screen pass of the last frame may have left any of these set; the 3D passes set the
    // rest of what they use themselves.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_RASTERIZER_DISCARD);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glDisable(GL_SAMPLE_COVERAGE);
    glBlendEquation(GL_FUNC_ADD);
    glDepthRangef(0, 1);
    background_.Draw(viewport, stats_);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::Render(const CameraView& view, Viewport viewport) {
    if (!ready_ || viewport.width <= 0 || viewport.height <= 0) return;
    meshes_.ReleaseDestroyed();
    RenderBackground(viewport);
    glEnable(GL_SCISSOR_TEST);

    shadows_.BeginFrame();
    drawList_.Collect(view, shadows_, stats_);
    shadows_.Place(lighting.shadowStrength);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed (x right, y up, z forward) and the view flips z, so faces whose
    // Cross(b - a, c - a) points at the viewer come out clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const detail::LitFrame frame{view, viewport, lighting};
    // Shadow catchers hide what lies below them (depth only) before anything else is drawn.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    batches_.Draw(drawList_.catchers(), frame, false, meshes_, stats_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    batches_.Draw(drawList_.opaque(), frame, false, meshes_, stats_);
    shadowPass_.Draw(shadows_.blobs(), view, lighting, stats_);
    batches_.Draw(drawList_.transparent(), frame, true, meshes_, stats_);
    particles_.Draw(view, stats_);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
