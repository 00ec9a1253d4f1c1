#pragma once
// Draws every live ParticleSystem's particles as camera-facing glowing dots in one instanced
// call: premultiplied light added over the scene, depth tested, depth not written.

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamBuffer.h"

namespace engine::detail {

class ParticlePass {
public:
    ParticlePass();
    bool Initialize();  // false (logged) when the shader does not build
    void Draw(const CameraView& view, RenderStats& stats);

private:
    ShaderProgram program_;
    GLint viewProjection_ = -1, right_ = -1, up_ = -1, cameraPosition_ = -1;
    StreamedVertexArray particles_;
    std::vector<float> data_;  // this frame's instances
};

}  // namespace engine::detail
