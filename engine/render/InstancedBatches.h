#pragma once
// Draws a DrawList's items with the lit shader: each run of consecutive items that share material
// and mesh is one instanced call, its model and normal matrices streamed as instance data.
// Transparent runs blend with standard alpha and leave depth unwritten.
//
//   batches.Draw(list.opaque(), frame, /*transparent=*/false, meshes, stats);

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamBuffer.h"
#include "engine/render/Viewport.h"

namespace engine::detail {

// What every lit draw of one frame shares.
struct LitFrame {
    const CameraView& view;
    Viewport viewport;  // the fog fades along its height
    const Lighting& lighting;
};

class InstancedBatches {
public:
    InstancedBatches();
    bool Initialize();  // false (logged) when the shader does not build
    void Draw(const std::vector<DrawItem>& items, const LitFrame& frame, bool transparent,
              GpuMeshCache& meshes, RenderStats& stats);

private:
    void SetFrameUniforms(const LitFrame& frame);
    void BindMaterial(const Material& material);

    ShaderProgram program_;
    struct Uniforms {
        GLint viewProjection, cameraPosition, lightDirection, lightColor, sky, ground;
        GLint color, rimColor, glossiness, specular, rim, lit, transparent;
        GLint fogTop, fogBottom, viewportFog;
    } uniforms_{};
    StreamBuffer instances_;
    std::vector<float> instanceData_;
    const Material* boundMaterial_ = nullptr;  // whose values the program holds, within a Draw
};

}  // namespace engine::detail
