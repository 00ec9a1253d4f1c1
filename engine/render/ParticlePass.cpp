/*
 * Collects the particles of all live systems into one float array, uploads it and draws a
 * four-vertex strip per particle in a single instanced call. Initialize has to succeed first,
 * since Draw issues no GL calls without a valid program. Colour and size are worked out here from
 * each particle's age and its system's current settings, so changing those settings also affects
 * particles already in flight.
 */
#include "engine/render/ParticlePass.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderSources.h"

namespace engine::detail {

namespace {
constexpr int kParticleFloats = 8;  // position, size, colour
}

ParticlePass::ParticlePass() {
    data_.reserve(2048 * kParticleFloats);
}

bool ParticlePass::Initialize() {
    if (!program_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment))
        return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    right_ = program_.Uniform("uCameraRight");
    up_ = program_.Uniform("uCameraUp");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    particles_.Create(1024 * kParticleFloats * sizeof(float));
    SetInstanceAttributes(3, 2, kParticleFloats * sizeof(float), 0, 4);
    glBindVertexArray(0);
    return true;
}

void ParticlePass::Draw(const CameraView& view, RenderStats& stats) {
    data_.clear();
    for (const ParticleSystem* system : ParticleSystem::live()) {
        for (const ParticleSystem::Particle& p : system->particles()) {
            // Fraction of life used up: age 0.2 with lifetime 0.8 gives 0.25, a quarter of the way
            // from start to end values. Emit keeps lifetime at 0.01 or more, so this does not
            // divide by zero.
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const Color c = Lerp(system->startColor, system->endColor, t);
            const float size = p.size * Lerp(system->sizeStart, system->sizeEnd, t);
            // The order has to match the attribute layout set in Initialize. spin dims only the
            // colour; alpha, and so the coverage, stays the same.
            const float add[kParticleFloats] = {p.position.x, p.position.y, p.position.z, size,
                                                c.r * p.spin, c.g * p.spin, c.b * p.spin, c.a};
            data_.insert(data_.end(), add, add + kParticleFloats);
        }
    }
    if (data_.empty() || !program_.valid()) return;
    const size_t count = data_.size() / kParticleFloats;
    particles_.buffer.Upload(data_.data(), data_.size() * sizeof(float));
    glUseProgram(program_.id());
    const Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(right_, view.right.x, view.right.y, view.right.z);
    glUniform3f(up_, view.up.x, view.up.y, view.up.z);
    glUniform3f(cameraPosition_, view.position.x, view.position.y, view.position.z);
    glEnable(GL_BLEND);
    // Premultiplied: the shader's colour is added, its alpha says how much of the back is covered.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Without depth writes, a dot drawn early cannot hide the ones behind it that are drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particles_.vao);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
    stats.particles = static_cast<int>(count);
    // A four-vertex strip is two triangles, so 48 particles add 96.
    stats.triangles += 2 * stats.particles;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine::detail
