#pragma once
// Draws the frame's contact shadows (ContactShadows) as soft ellipses blended over the opaque
// surfaces they lie on: one instanced call, depth tested, depth not written.

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/ContactShadows.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamBuffer.h"

namespace engine::detail {

class ContactShadowPass {
public:
    bool Initialize();  // false (logged) when the shader does not build
    void Draw(const std::vector<ContactShadows::Blob>& blobs, const CameraView& view,
              const Lighting& lighting, RenderStats& stats);

private:
    ShaderProgram program_;
    GLint viewProjection_ = -1, color_ = -1;
    StreamedVertexArray blobs_;
};

}  // namespace engine::detail
