#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Background.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

constexpr int kInstanceFloats = 28;  // model matrix (16) + normal matrix as three vec4 (12)
constexpr int kVertexFloats = 8;     // position, normal, uv
constexpr int kShadowFloats = 6;
constexpr int kParticleFloats = 8;

struct Plane {
    float a, b, c, d;
};

// The six clip planes of a view-projection matrix (pointing inwards).
void FrustumPlanes(const Mat4& m, Plane out[6]) {
    auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) {
        return Plane{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    out[0] = add(r3, r0, 1);
    out[1] = add(r3, r0, -1);
    out[2] = add(r3, r1, 1);
    out[3] = add(r3, r1, -1);
    out[4] = add(r3, r2, 1);
    out[5] = add(r3, r2, -1);
}

bool SphereOutside(const Plane planes[6], Vec3 c, float radius) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -radius * length) return true;
    }
    return false;
}

Vec3 Column(const Mat4& m, int c) {
    return {m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2]};
}

// A vertex array over one buffer refilled every frame; leaves both bound for attribute set-up.
void CreateStreamBuffer(GLuint& vao, GLuint& vbo, size_t bytes) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
}

void SetInstanceAttributes(GLuint first, int count, GLsizei stride, size_t byteOffset,
                           int componentsPerAttribute) {
    for (int i = 0; i < count; ++i) {
        GLuint location = first + static_cast<GLuint>(i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, componentsPerAttribute, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(byteOffset + static_cast<size_t>(i) * 16));
        glVertexAttribDivisor(location, 1);
    }
}

void SetColorUniform(GLint location, const Color& c) {
    if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

// Grows a stream buffer to at least `bytes` (rarely: capacity doubles) and uploads the data.
void Stream(GLuint buffer, size_t& capacity, const float* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

CameraView CameraView::From(const Camera& camera, float aspect) {
    CameraView v;
    v.view = camera.viewMatrix();
    v.projection =
        Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    const Node* n = camera.node();
    v.position = n->position();
    v.right = n->right();
    v.up = n->up();
    return v;
}

Renderer::Renderer() {
    opaque_.reserve(1024);
    catchers_.reserve(8);
    transparent_.reserve(128);
    receivers_.reserve(16);
    casters_.reserve(512);
    blobs_.reserve(512);
    resting_.reserve(512);
    instanceData_.reserve(1024 * kInstanceFloats);
    particleData_.reserve(2048 * kParticleFloats);
}

Renderer::~Renderer() {
    if (!ready_) return;
    for (auto& [id, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    GLuint buffers[] = {instanceVbo_, shadowVbo_, particleVbo_};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {shadowVao_, particleVao_, emptyVao_};
    glDeleteVertexArrays(3, arrays);
}

bool Renderer::Initialize() {
    if (ready_) return true;
    using namespace detail::shaders;
    bool ok = lit_.Build("lit", kLitVertex, kLitFragment);
    ok = gradient_.Build("gradient", kGradientVertex, kGradientFragment) && ok;
    ok = shadow_.Build("contact shadow", kShadowVertex, kShadowFragment) && ok;
    ok = particle_.Build("particle", kParticleVertex, kParticleFragment) && ok;
    if (!ok) return false;

    litU_.viewProjection = lit_.Uniform("uViewProjection");
    litU_.cameraPosition = lit_.Uniform("uCameraPosition");
    litU_.lightDirection = lit_.Uniform("uLightDirection");
    litU_.lightColor = lit_.Uniform("uLightColor");
    litU_.sky = lit_.Uniform("uSkyColor");
    litU_.ground = lit_.Uniform("uGroundColor");
    litU_.color = lit_.Uniform("_Color");
    litU_.rimColor = lit_.Uniform("_RimColor");
    litU_.glossiness = lit_.Uniform("_Glossiness");
    litU_.specular = lit_.Uniform("_Specular");
    litU_.rim = lit_.Uniform("_Rim");
    litU_.lit = lit_.Uniform("uLit");
    litU_.transparent = lit_.Uniform("uTransparent");
    litU_.fogTop = lit_.Uniform("uFogTop");
    litU_.fogBottom = lit_.Uniform("uFogBottom");
    litU_.viewportFog = lit_.Uniform("uViewportFog");
    gradientTop_ = gradient_.Uniform("_TopColor");
    gradientBottom_ = gradient_.Uniform("_BottomColor");
    shadowViewProjection_ = shadow_.Uniform("uViewProjection");
    shadowColor_ = shadow_.Uniform("uShadowColor");
    particleViewProjection_ = particle_.Uniform("uViewProjection");
    particleRight_ = particle_.Uniform("uCameraRight");
    particleUp_ = particle_.Uniform("uCameraUp");
    particleCameraPosition_ = particle_.Uniform("uCameraPosition");

    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &emptyVao_);

    shadowCapacity_ = 256 * kShadowFloats * sizeof(float);
    CreateStreamBuffer(shadowVao_, shadowVbo_, shadowCapacity_);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kShadowFloats * sizeof(float), nullptr);
    glVertexAttribDivisor(3, 1);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, kShadowFloats * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(4, 1);

    particleCapacity_ = 1024 * kParticleFloats * sizeof(float);
    CreateStreamBuffer(particleVao_, particleVbo_, particleCapacity_);
    SetInstanceAttributes(3, 2, kParticleFloats * sizeof(float), 0, 4);
    glBindVertexArray(0);

    ready_ = true;
    return true;
}

void Renderer::ReleaseDestroyedMeshes() {
    auto& released = detail::ReleasedMeshIds();
    for (uint64_t id : released) {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    released.clear();
}

Renderer::GpuMesh* Renderer::Upload(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[mesh.id()];
    if (gpu.version == mesh.version()) return &gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const bool hasNormals = normals.size() == positions.size();
    const bool hasUv = uv.size() == positions.size();
    uploadScratch_.resize(positions.size() * kVertexFloats);
    for (size_t i = 0; i < positions.size(); ++i) {
        float* v = &uploadScratch_[i * kVertexFloats];
        Vec3 n = hasNormals ? normals[i] : Vec3{};
        Vec2 t = hasUv ? uv[i] : Vec2{};
        v[0] = positions[i].x, v[1] = positions[i].y, v[2] = positions[i].z;
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        v[6] = t.x, v[7] = t.y;
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploadScratch_.size() * sizeof(float)),
                 uploadScratch_.data(), GL_STATIC_DRAW);
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    gpu.version = mesh.version();
    return &gpu;
}

void Renderer::Render(const Camera& camera, Viewport viewport) {
    float aspect =
        viewport.height > 0 ? static_cast<float>(viewport.width) / viewport.height : 1.0f;
    Render(CameraView::From(camera, aspect), viewport);
}

void Renderer::RenderBackground(Viewport viewport) {
    if (!ready_ || viewport.width <= 0 || viewport.height <= 0) return;
    stats_ = {};
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(Background::clearColor.r, Background::clearColor.g, Background::clearColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackground();
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::Render(const CameraView& view, Viewport viewport) {
    if (!ready_ || viewport.width <= 0 || viewport.height <= 0) return;
    ReleaseDestroyedMeshes();
    viewport_ = viewport;
    RenderBackground(viewport);
    glEnable(GL_SCISSOR_TEST);
    boundProgram_ = nullptr;
    boundMaterial_ = nullptr;

    Collect(view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed (x right, y up, z forward) and the view flips z, so faces whose
    // Cross(b - a, c - a) points at the viewer come out clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Shadow catchers hide what lies below them (depth only) before anything else is drawn.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawItems(catchers_, view, false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    DrawItems(opaque_, view, false);
    DrawShadows(view);
    DrawItems(transparent_, view, true);
    DrawParticles(view);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::DrawBackground() {
    Background* bg = Background::current();
    if (!bg || !bg->material || !gradient_.valid()) return;
    const Material& m = *bg->material;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(gradient_.id());
    if (m.shader() == ShaderKind::Gradient) {
        SetColorUniform(gradientTop_, m.GetColor(Material::kTopColor));
        SetColorUniform(gradientBottom_, m.GetColor(Material::kBottomColor));
    } else {  // any other material: its main colour, flat
        SetColorUniform(gradientTop_, m.color());
        SetColorUniform(gradientBottom_, m.color());
    }
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void Renderer::Collect(const CameraView& view) {
    opaque_.clear();
    transparent_.clear();
    catchers_.clear();
    receivers_.clear();
    casters_.clear();
    blobs_.clear();
    Plane planes[6];
    FrustumPlanes(view.projection * view.view, planes);
    const Vec3 forward = -Vec3{view.view.At(2, 0), view.view.At(2, 1), view.view.At(2, 2)};

    for (MeshRenderer* r : MeshRenderer::live()) {
        const Mesh* mesh = r->mesh.get();
        const Material* material = r->material.get();
        if (!mesh || mesh->triangles().empty() ||
            (material && material->shader() == ShaderKind::Gradient))
            continue;
        if (!material && !r->receiveShadows) continue;
        const Mat4 model = r->node()->localToWorldMatrix();
        const Bounds& b = mesh->bounds();
        const Vec3 c0 = Column(model, 0), c1 = Column(model, 1), c2 = Column(model, 2);
        const Vec3 center = model.MultiplyPointAffine(b.center);
        const Vec3 extents = {std::fabs(c0.x) * b.extents.x + std::fabs(c1.x) * b.extents.y +
                                  std::fabs(c2.x) * b.extents.z,
                              std::fabs(c0.y) * b.extents.x + std::fabs(c1.y) * b.extents.y +
                                  std::fabs(c2.y) * b.extents.z,
                              std::fabs(c0.z) * b.extents.x + std::fabs(c1.z) * b.extents.y +
                                  std::fabs(c2.z) * b.extents.z};
        if (r->receiveShadows) receivers_.push_back({center - extents, center + extents});
        if (r->castShadows) casters_.push_back({center - extents, center + extents});
        if (SphereOutside(planes, center, extents.Length())) {
            ++stats_.culled;
            continue;
        }
        DrawItem item{material, mesh, Dot(center - view.position, forward), model};
        (!material ? catchers_ : material->transparent() ? transparent_ : opaque_).push_back(item);
    }

    auto byState = [](const DrawItem& a, const DrawItem& b) {
        if (a.material->shader() != b.material->shader())
            return a.material->shader() < b.material->shader();
        if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
        return a.mesh->id() < b.mesh->id();
    };
    std::sort(opaque_.begin(), opaque_.end(), byState);
    std::sort(transparent_.begin(), transparent_.end(), [&](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return byState(a, b);
    });

    // Contact shadows fall on the highest receiving surface below a caster's bottom. A stack of
    // casters resting on one another darkens the ground once, as wide as its widest member.
    resting_.clear();
    for (const WorldBox& c : casters_)
        resting_.push_back(RestsOnAnotherCaster(c, (c.min + c.max) * 0.5f) ? 1 : 0);
    for (size_t i = 0; i < casters_.size(); ++i) {
        if (resting_[i]) continue;
        const WorldBox& c = casters_[i];
        const Vec3 center = (c.min + c.max) * 0.5f;
        float halfX = (c.max.x - c.min.x) * 0.5f, halfZ = (c.max.z - c.min.z) * 0.5f;
        for (size_t k = 0; k < casters_.size(); ++k) {
            const WorldBox& d = casters_[k];
            if (!resting_[k] || d.min.y <= c.min.y) continue;
            const Vec3 dc = (d.min + d.max) * 0.5f;
            if (dc.x < c.min.x || dc.x > c.max.x || dc.z < c.min.z || dc.z > c.max.z) continue;
            halfX = std::max(halfX, (d.max.x - d.min.x) * 0.5f);
            halfZ = std::max(halfZ, (d.max.z - d.min.z) * 0.5f);
        }
        const WorldBox* best = nullptr;
        for (const WorldBox& g : receivers_) {
            if (center.x < g.min.x || center.x > g.max.x || center.z < g.min.z ||
                center.z > g.max.z)
                continue;
            if (g.max.y > c.min.y + 0.05f) continue;
            if (!best || g.max.y > best->max.y) best = &g;
        }
        if (!best) continue;
        const float height = std::max(0.0f, c.min.y - best->max.y);
        const float fade = std::clamp(1.0f - height / 2.5f, 0.0f, 1.0f);
        if (fade <= 0) continue;
        const float spread = 1.5f + height * 0.35f;
        blobs_.push_back({center.x, best->max.y + 0.004f, center.z, lighting.shadowStrength * fade,
                          halfX * spread, halfZ * spread});
    }
}

// Rings resting on a pillar's base or on one another would each darken the same spot; the stack
// casts once. A caster only counts as resting when its bottom touches the other's top.
bool Renderer::RestsOnAnotherCaster(const WorldBox& c, Vec3 center) const {
    for (const WorldBox& other : casters_) {
        if (&other == &c) continue;
        const float gap = c.min.y - other.max.y;
        if (gap < -0.05f || gap > 0.1f || other.min.y >= c.min.y) continue;
        if (center.x >= other.min.x && center.x <= other.max.x && center.z >= other.min.z &&
            center.z <= other.max.z)
            return true;
    }
    return false;
}

void Renderer::UseProgram(const detail::ShaderProgram& program) {
    if (boundProgram_ == &program) return;
    glUseProgram(program.id());
    boundProgram_ = &program;
    boundMaterial_ = nullptr;
}

void Renderer::BindMaterial(const Material& m) {
    if (boundMaterial_ == &m) return;
    boundMaterial_ = &m;
    auto color = [&](int id, Color fallback) {
        const Color* c = m.FindColor(id);
        return c ? *c : fallback;
    };
    auto number = [&](int id, float fallback) {
        const float* f = m.FindFloat(id);
        return f ? *f : fallback;
    };
    SetColorUniform(litU_.color, color(Material::kColor, Color::White()));
    SetColorUniform(litU_.rimColor, color(Material::kRimColor, Color::White()));
    glUniform1f(litU_.glossiness, number(Material::kGlossiness, 40.0f));
    glUniform1f(litU_.specular, number(Material::kSpecular, 0.35f));
    glUniform1f(litU_.rim, number(Material::kRim, 0.22f));
    glUniform1f(litU_.lit, m.shader() == ShaderKind::Unlit ? 0.0f : 1.0f);
    glUniform1f(litU_.transparent, m.transparent() ? 1.0f : 0.0f);
}

void Renderer::SetFrameUniforms(const CameraView& view) {
    const Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(litU_.viewProjection, 1, GL_FALSE, viewProjection.m);
    glUniform3f(litU_.cameraPosition, view.position.x, view.position.y, view.position.z);
    glUniform3f(litU_.lightDirection, lighting.toLight.x, lighting.toLight.y, lighting.toLight.z);
    glUniform3f(litU_.lightColor, lighting.light.r, lighting.light.g, lighting.light.b);
    glUniform3f(litU_.sky, lighting.sky.r, lighting.sky.g, lighting.sky.b);
    glUniform3f(litU_.ground, lighting.ground.r, lighting.ground.g, lighting.ground.b);
    Color top = Background::clearColor, bottom = Background::clearColor;
    if (Background* bg = Background::current(); bg && bg->material) {
        const Material& m = *bg->material;
        top = m.shader() == ShaderKind::Gradient ? m.GetColor(Material::kTopColor) : m.color();
        bottom =
            m.shader() == ShaderKind::Gradient ? m.GetColor(Material::kBottomColor) : m.color();
    }
    SetColorUniform(litU_.fogTop, top);
    SetColorUniform(litU_.fogBottom, bottom);
    glUniform4f(litU_.viewportFog, static_cast<float>(viewport_.y),
                static_cast<float>(viewport_.height), lighting.fogStart, lighting.fogEnd);
}

void Renderer::DrawItems(std::vector<DrawItem>& items, const CameraView& view, bool transparent) {
    if (items.empty() || !lit_.valid()) return;
    instanceData_.resize(items.size() * kInstanceFloats);
    for (size_t i = 0; i < items.size(); ++i) {
        const Mat4& m = items[i].model;
        float* d = &instanceData_[i * kInstanceFloats];
        std::copy(m.m, m.m + 16, d);
        // Normal matrix = cofactors of the upper 3x3 (inverse transpose up to scale; the
        // fragment shader normalises), flipped for mirrored transforms.
        const Vec3 a = Column(m, 0), b = Column(m, 1), c = Column(m, 2);
        const float sign = Dot(a, Cross(b, c)) < 0 ? -1.0f : 1.0f;
        const Vec3 n[3] = {Cross(b, c) * sign, Cross(c, a) * sign, Cross(a, b) * sign};
        for (int k = 0; k < 3; ++k) {
            d[16 + k * 4] = n[k].x, d[17 + k * 4] = n[k].y, d[18 + k * 4] = n[k].z,
                       d[19 + k * 4] = 0;
        }
    }
    Stream(instanceVbo_, instanceCapacity_, instanceData_.data(),
           instanceData_.size() * sizeof(float));

    UseProgram(lit_);
    SetFrameUniforms(view);

    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    const GLsizei stride = kInstanceFloats * sizeof(float);
    size_t start = 0;
    while (start < items.size()) {
        size_t end = start + 1;
        while (end < items.size() && items[end].material == items[start].material &&
               items[end].mesh == items[start].mesh)
            ++end;
        const DrawItem& first = items[start];
        GpuMesh* gpu = Upload(*first.mesh);
        if (first.material) BindMaterial(*first.material);
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const size_t offset = start * stride;
        SetInstanceAttributes(3, 4, stride, offset, 4);
        SetInstanceAttributes(7, 3, stride, offset + 16 * sizeof(float), 3);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(end - start);
        start = end;
    }
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void Renderer::DrawShadows(const CameraView& view) {
    if (blobs_.empty() || !shadow_.valid()) return;
    Stream(shadowVbo_, shadowCapacity_, &blobs_[0].x, blobs_.size() * sizeof(BlobShadow));
    UseProgram(shadow_);
    const Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(shadowColor_, lighting.shadow.r, lighting.shadow.g, lighting.shadow.b);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    glBindVertexArray(shadowVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blobs_.size()));
    ++stats_.drawCalls;
    stats_.shadows = static_cast<int>(blobs_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawParticles(const CameraView& view) {
    particleData_.clear();
    for (const ParticleSystem* system : ParticleSystem::live()) {
        for (const ParticleSystem::Particle& p : system->particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const Color c = Lerp(system->startColor, system->endColor, t);
            const float size = p.size * Lerp(system->sizeStart, system->sizeEnd, t);
            const float add[kParticleFloats] = {p.position.x, p.position.y, p.position.z, size,
                                                c.r * p.spin, c.g * p.spin, c.b * p.spin, c.a};
            particleData_.insert(particleData_.end(), add, add + kParticleFloats);
        }
    }
    if (particleData_.empty() || !particle_.valid()) return;
    const size_t count = particleData_.size() / kParticleFloats;
    Stream(particleVbo_, particleCapacity_, particleData_.data(),
           particleData_.size() * sizeof(float));
    UseProgram(particle_);
    const Mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(particleViewProjection_, 1, GL_FALSE, viewProjection.m);
    glUniform3f(particleRight_, view.right.x, view.right.y, view.right.z);
    glUniform3f(particleUp_, view.up.x, view.up.y, view.up.z);
    glUniform3f(particleCameraPosition_, view.position.x, view.position.y, view.position.z);
    glEnable(GL_BLEND);
    // Premultiplied: the shader's colour is added, its alpha says how much of the back is covered.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats_.drawCalls;
    stats_.particles = static_cast<int>(count);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
