/*
 * Streams the frame's blobs into an instance buffer and draws them with one instanced strip call.
 * Initialize must succeed first, since Draw returns early without a valid program. Draw sets its
 * own blend, depth and culling state and finishes with blending off and culling and depth writes
 * on, whatever was set before.
 */
#include "engine/render/ContactShadowPass.h"

#include "engine/render/ShaderSources.h"

namespace engine::detail {

namespace {
constexpr int kBlobFloats = 6;
// Blobs are uploaded as raw memory, so a field added to Blob must change this count and the
// attribute offsets with it.
static_assert(sizeof(ContactShadows::Blob) == kBlobFloats * sizeof(float));
}  // namespace

bool ContactShadowPass::Initialize() {
    if (!program_.Build("contact shadow", shaders::kShadowVertex, shaders::kShadowFragment))
        return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    color_ = program_.Uniform("uShadowColor");
    const GLsizei stride = kBlobFloats * sizeof(float);
    blobs_.Create(256 * stride);
    glEnableVertexAttribArray(3);  // centre and strength
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Divisor 1 advances the attribute once per blob instead of once per vertex.
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(4);  // radii
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(4, 1);
    glBindVertexArray(0);
    return true;
}

void ContactShadowPass::Draw(const std::vector<ContactShadows::Blob>& blobs, const CameraView& view,
                             const Lighting& lighting, RenderStats& stats) {
    if (blobs.empty() || !program_.valid()) return;
    blobs_.buffer.Upload(blobs.data(), blobs.size() * sizeof(ContactShadows::Blob));
    glUseProgram(program_.id());
    const Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(color_, lighting.shadow.r, lighting.shadow.g, lighting.shadow.b);
    glEnable(GL_BLEND);
    // The zero and one factors leave the target's alpha untouched while colour blends normally.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the ellipses towards the viewer in depth, so they win against the
    // surface they lie on.
    glPolygonOffset(-1, -1);
    glBindVertexArray(blobs_.vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blobs.size()));
    ++stats.drawCalls;
    stats.shadows = static_cast<int>(blobs.size());
    stats.triangles += 2 * stats.shadows;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::detail
