/*
 * Packs the model and normal matrices of all items into one buffer, then walks the items and
 * issues an instanced call per run of equal material and mesh. Item order is kept, so how well the
 * draws batch depends on how the caller sorted the list. Initialize must have built the program,
 * otherwise Draw does nothing. Frame uniforms are set once per Draw and material uniforms when the
 * material changes between runs.
 */
#include "engine/render/InstancedBatches.h"

#include <algorithm>

#include "engine/render/BackgroundPass.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderSources.h"

namespace engine::detail {

namespace {
constexpr int kInstanceFloats = 28;  // model matrix (16) + normal matrix as three vec4 (12)

Vec3 Column(const Mat4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// GL reports -1 for a uniform the linked program does not use, and such a location is skipped.
void SetColorUniform(GLint location, const Color& c) {
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}
}  // namespace

InstancedBatches::InstancedBatches() {
    instanceData_.reserve(1024 * kInstanceFloats);
}

bool InstancedBatches::Initialize() {
    if (!program_.Build("lit", shaders::kLitVertex, shaders::kLitFragment)) return false;
    Uniforms& u = uniforms_;
    u.viewProjection = program_.Uniform("uViewProjection");
    u.cameraPosition = program_.Uniform("uCameraPosition");
    u.lightDirection = program_.Uniform("uLightDirection");
    u.lightColor = program_.Uniform("uLightColor");
    u.sky = program_.Uniform("uSkyColor");
    u.ground = program_.Uniform("uGroundColor");
    u.color = program_.Uniform("_Color");
    u.rimColor = program_.Uniform("_RimColor");
    u.glossiness = program_.Uniform("_Glossiness");
    u.specular = program_.Uniform("_Specular");
    u.rim = program_.Uniform("_Rim");
    u.lit = program_.Uniform("uLit");
    u.transparent = program_.Uniform("uTransparent");
    u.fogTop = program_.Uniform("uFogTop");
    u.fogBottom = program_.Uniform("uFogBottom");
    u.viewportFog = program_.Uniform("uViewportFog");
    // The buffer starts empty; the instance attributes are set per run in Draw, inside the vertex
    // array of the mesh being drawn.
    instances_.Create(0);
    return true;
}

void InstancedBatches::SetFrameUniforms(const LitFrame& frame) {
    const CameraView& view = frame.view;
    const Lighting& lighting = frame.lighting;
    const Uniforms& u = uniforms_;
    const Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(u.cameraPosition, view.position.x, view.position.y, view.position.z);
    glUniform3f(u.lightDirection, lighting.toLight.x, lighting.toLight.y, lighting.toLight.z);
    glUniform3f(u.lightColor, lighting.light.r, lighting.light.g, lighting.light.b);
    glUniform3f(u.sky, lighting.sky.r, lighting.sky.g, lighting.sky.b);
    glUniform3f(u.ground, lighting.ground.r, lighting.ground.g, lighting.ground.b);
    const BackgroundColors behind = BackgroundColors::Current();
    SetColorUniform(u.fogTop, behind.top);
    SetColorUniform(u.fogBottom, behind.bottom);
    // Packs the viewport's bottom and height with the fog's start and end distances into one vec4.
    glUniform4f(u.viewportFog, static_cast<float>(frame.viewport.y),
                static_cast<float>(frame.viewport.height), lighting.fogStart, lighting.fogEnd);
}

void InstancedBatches::BindMaterial(const Material& m) {
    // Compares addresses, which is enough within one Draw, where runs that differ only in mesh
    // share the uniforms already set.
    if (boundMaterial_ == &m) return;
    boundMaterial_ = &m;
    // A property the material lacks must still be written, since uniforms keep their value and the
    // previous material's would show through.
    auto color = [&](int id, Color fallback) {
        const Color* c = m.FindColor(id);
        return c ? *c : fallback;
    };
    auto number = [&](int id, float fallback) {
        const float* f = m.FindFloat(id);
        return f ? *f : fallback;
    };
    const Uniforms& u = uniforms_;
    SetColorUniform(u.color, color(Material::kColor, Color::White()));
    SetColorUniform(u.rimColor, color(Material::kRimColor, Color::White()));
    glUniform1f(u.glossiness, number(Material::kGlossiness, 40.0f));
    glUniform1f(u.specular, number(Material::kSpecular, 0.35f));
    glUniform1f(u.rim, number(Material::kRim, 0.22f));
    glUniform1f(u.lit, m.shader() == ShaderKind::Unlit ? 0.0f : 1.0f);
    glUniform1f(u.transparent, m.transparent() ? 1.0f : 0.0f);
}

void InstancedBatches::Draw(const std::vector<DrawItem>& items, const LitFrame& frame,
                            bool transparent, GpuMeshCache& meshes, RenderStats& stats) {
    if (items.empty() || !program_.valid()) return;
    instanceData_.resize(items.size() * kInstanceFloats);
    for (size_t i = 0; i < items.size(); ++i) {
        const Mat4& m = items[i].model;
        float* d = &instanceData_[i * kInstanceFloats];
        std::copy(m.m, m.m + 16, d);
        // Normal matrix = cofactors of the upper 3x3 (inverse transpose up to scale; the
        // fragment shader normalises), flipped for mirrored transforms.
        const Vec3 a = Column(m, 0), b = Column(m, 1), c = Column(m, 2);
        // A negative determinant means the transform mirrors. For scale (-1, 1, 1) the raw
        // cofactors are (1, -1, -1), and the sign turns them into the correct (-1, 1, 1).
        const float sign = Dot(a, Cross(b, c)) < 0 ? -1.0f : 1.0f;
        // For scale (2, 1, 1) this gives (1, 2, 2), which is the inverse (0.5, 1, 1) times 2, and
        // no division is needed even when a scale is zero.
        const Vec3 n[3] = {Cross(b, c) * sign, Cross(c, a) * sign, Cross(a, b) * sign};
        for (int k = 0; k < 3; ++k) {
            d[16 + k * 4] = n[k].x, d[17 + k * 4] = n[k].y, d[18 + k * 4] = n[k].z,
                       d[19 + k * 4] = 0;
        }
    }
    // One upload serves all runs; each run then reads its own slice through an offset.
    instances_.Upload(instanceData_.data(), instanceData_.size() * sizeof(float));

    // Other passes may have used other programs since the last batch: bind and set up afresh.
    glUseProgram(program_.id());
    // A material can be edited between two calls and keep its address, so the pointer must be
    // forgotten for its new values to reach the program.
    boundMaterial_ = nullptr;
    SetFrameUniforms(frame);

    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha uses factor one so that coverage accumulates: 0.5 drawn over 0.5 gives 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    const GLsizei stride = kInstanceFloats * sizeof(float);
    size_t start = 0;
    while (start < items.size()) {
        size_t end = start + 1;
        // Only neighbours merge: items A A B A become three calls, which keeps transparent items
        // in their back-to-front order.
        while (end < items.size() && items[end].material == items[start].material &&
               items[end].mesh == items[start].mesh)
            ++end;
        const DrawItem& first = items[start];
        const GpuMesh& gpu = meshes.Upload(*first.mesh);
        if (first.material) BindMaterial(*first.material);
        glBindVertexArray(gpu.vao);
        // Upload may have left the mesh's vertex buffer bound here. The attribute pointers take
        // whatever buffer is bound when they are set, so the instance buffer has to be bound after
        // it.
        glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
        // OpenGL ES 3.0 has no base instance parameter, so the attributes are pointed at the run's
        // first instance. An instance takes 112 bytes: a run starting at item 3 has its model
        // matrices from byte 336 and its normal matrices from byte 400.
        const size_t offset = start * stride;
        SetInstanceAttributes(3, 4, stride, offset, 4);
        SetInstanceAttributes(7, 3, stride, offset + 16 * sizeof(float), 3);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(end - start);
        // A mesh of 36 indices drawn 5 times adds 60 triangles.
        stats.triangles += gpu.indexCount / 3 * static_cast<int>(end - start);
        start = end;
    }
    // Later passes expect depth writes on, and a depth clear is masked as well while they are off.
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

}  // namespace engine::detail
