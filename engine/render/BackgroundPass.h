#pragma once
// The first thing of every frame: clears the viewport (colour and depth) to Background::clearColor
// and draws the current Background's material over it as a full-view vertical gradient (a
// material other than a gradient gives its main colour, flat). Depth is left clear.

#include "engine/core/Color.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Viewport.h"

namespace engine::detail {

// The colours the background shows at the view's top and bottom; distance fog fades into them.
struct BackgroundColors {
    Color top, bottom;
    static BackgroundColors Current();
};

class BackgroundPass {
public:
    BackgroundPass() = default;
    ~BackgroundPass();
    BackgroundPass(const BackgroundPass&) = delete;
    BackgroundPass& operator=(const BackgroundPass&) = delete;

    bool Initialize();  // false (logged) when the shader does not build
    // Leaves the GL viewport at `viewport`, and depth test, blending, face culling and the
    // scissor test off.
    void Draw(Viewport viewport, RenderStats& stats);

private:
    ShaderProgram program_;
    GLint top_ = -1, bottom_ = -1;
    GLuint emptyVao_ = 0;  // the full-view triangle comes from gl_VertexID alone
};

}  // namespace engine::detail
