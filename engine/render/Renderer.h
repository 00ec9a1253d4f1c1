#pragma once
// Draws the live renderers of every loaded scene as one camera sees them, into the framebuffer
// that is bound, inside a viewport (nothing outside it is touched).
//
//   engine::Renderer renderer;                 // with a current GL ES 3 / WebGL 2 context
//   if (!renderer.Initialize()) ...            // shader errors are logged
//   renderer.Render(*engine::Camera::main(), {0, 0, width, height});
//
// Per frame: gradient background, opaque renderers sorted by shader, material and mesh and drawn
// instanced where they repeat, soft contact shadows (a stack of casters resting on one another
// leaves one, from its lowest), transparent renderers back to front, then additive particles.
// Steady frames make no heap allocation.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix.h"
#include "engine/core/Vector.h"
#include "engine/render/GL.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class Material;
class Mesh;

struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
};

// Scene-wide light: one directional key light plus a sky/ground ambient.
struct Lighting {
    Vec3 toLight = Vec3{-0.35f, 1.0f, -0.45f}.Normalized();  // direction towards the light
    Color light = {0.56f, 0.55f, 0.52f, 1};
    Color sky = {0.47f, 0.48f, 0.52f, 1};
    Color ground = {0.32f, 0.30f, 0.32f, 1};
    Color shadow = {0.10f, 0.08f, 0.18f, 1};
    float shadowStrength = 0.45f;
    // Distances from the camera over which surfaces fade into the background. The level's camera
    // stands up to about 30 units from the board on a 9:21 screen; it stays clear of the fade.
    float fogStart = 40.0f;
    float fogEnd = 70.0f;
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int shadows = 0;
    int particles = 0;
};

// Where a camera sits and how it projects; Render(Camera) builds one for the viewport's aspect.
struct CameraView {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    static CameraView From(const Camera& camera, float aspect);
};

class Renderer {
public:
    Renderer();
    ~Renderer();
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
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint32_t version = ~0u;
    };
    struct DrawItem {
        const Material* material;  // null: a shadow catcher, drawn into depth only
        const Mesh* mesh;
        float depth;  // view distance, for back-to-front order
        Mat4 model;
    };
    struct BlobShadow {
        float x, y, z, strength, radiusX, radiusZ;
    };
    struct WorldBox {
        Vec3 min, max;
    };

    void ReleaseDestroyedMeshes();
    GpuMesh* Upload(const Mesh& mesh);
    void Collect(const CameraView& view);
    bool RestsOnAnotherCaster(const WorldBox& caster, Vec3 center) const;
    void DrawBackground();
    void DrawItems(std::vector<DrawItem>& items, const CameraView& view, bool transparent);
    void SetFrameUniforms(const CameraView& view);
    void DrawShadows(const CameraView& view);
    void DrawParticles(const CameraView& view);
    void BindMaterial(const Material& material);
    void UseProgram(const detail::ShaderProgram& program);

    bool ready_ = false;
    detail::ShaderProgram lit_, gradient_, shadow_, particle_;
    struct LitUniforms {
        GLint viewProjection, cameraPosition, lightDirection, lightColor, sky, ground;
        GLint color, rimColor, glossiness, specular, rim, lit, transparent;
        GLint fogTop, fogBottom, viewportFog;
    } litU_{};
    GLint gradientTop_ = -1, gradientBottom_ = -1;
    GLint shadowViewProjection_ = -1, shadowColor_ = -1;
    GLint particleViewProjection_ = -1, particleRight_ = -1, particleUp_ = -1,
          particleCameraPosition_ = -1;

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::vector<float> uploadScratch_;
    GLuint instanceVbo_ = 0, shadowVao_ = 0, shadowVbo_ = 0, particleVao_ = 0, particleVbo_ = 0;
    GLuint emptyVao_ = 0;
    size_t instanceCapacity_ = 0, shadowCapacity_ = 0, particleCapacity_ = 0;

    std::vector<DrawItem> opaque_, transparent_, catchers_;  // catchers: no material
    std::vector<WorldBox> receivers_, casters_;
    std::vector<BlobShadow> blobs_;
    std::vector<uint8_t> resting_;  // per caster: it rests on another one
    std::vector<float> instanceData_, particleData_;

    const detail::ShaderProgram* boundProgram_ = nullptr;
    const Material* boundMaterial_ = nullptr;
    Viewport viewport_;
    RenderStats stats_;
};

}  // namespace engine
