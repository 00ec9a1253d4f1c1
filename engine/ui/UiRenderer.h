#pragma once
// The UI pass: draws every enabled canvas's mesh, lowest sort order first, over the 3D scene in
// the bound framebuffer. Screen pixels (Screen::width() x height(), origin bottom-left) map onto
// the viewport. One shader samples the atlas's distance field; each canvas is one draw call,
// and a canvas's vertices are uploaded only when its mesh changed.
//
//   engine::ScreenPasses::Add(100, [](const engine::Viewport& v) { engine::ui::UiRenderer::Draw(v); });

#include "engine/render/Renderer.h"

namespace engine::ui {

struct UiRenderStats {
    int drawCalls = 0;
    int quads = 0;
    int uploads = 0;  // canvases whose vertices went to the GPU this frame
};

class UiRenderer {
public:
    // Needs a current GL ES 3 / WebGL 2 context; logs once and draws nothing without one.
    static void Draw(const Viewport& viewport);
    // Frees the GL objects while the context is still current (shutdown, tests).
    static void Shutdown();
    static const UiRenderStats& stats();
};

}  // namespace engine::ui
