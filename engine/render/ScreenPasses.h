#pragma once
// Screen-space drawing after the 3D scene (user interface, overlays): passes run in order,
// lowest first (equal orders in the order they were added), into the same framebuffer and over
// the same viewport as the scene. RenderSystem runs them every frame, after the main camera (or
// the background when there is no camera); Screenshot runs them into its off-screen target, so a
// screenshot shows them too.
//
//   int id = engine::ScreenPasses::Add(100, [](const engine::Viewport& viewport) {
//       glDisable(GL_DEPTH_TEST);
//       glEnable(GL_BLEND);
//       glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
//       ...                                    // draw in viewport.width x viewport.height pixels
//   });
//   engine::ScreenPasses::Remove(id);
//
// GL state: each pass sets the state it needs itself (depth test, blending, scissor, program,
// vertex arrays, textures). RenderSystem and Screenshot leave the GL viewport at `viewport`, and
// the 3D renderer happens to leave depth test, blending, culling and scissor off, but a pass
// should not count on more than the viewport. A pass leaves the framebuffer binding and the
// viewport as it found them; anything else it may leave as it likes, since the renderer sets up
// its own state every frame.
//
// Add and Remove are safe while DrawAll runs, also from inside a pass: a pass added then is first
// drawn by the next DrawAll; a removed one is not called again, and is let go of once DrawAll
// returns. Running the passes allocates nothing.

#include <functional>

#include "engine/render/Viewport.h"

namespace engine {

class ScreenPasses {
public:
    // Draws after the 3D scene into the same framebuffer and viewport, lowest order first.
    // Returns the pass's id (from 1 up), or -1 with a logged error for an empty function.
    static int Add(int order, std::function<void(const Viewport&)> pass);
    // Ignores -1 (no pass); an id that names no pass is logged. Safe while DrawAll runs (takes
    // effect after it: the pass is let go of once DrawAll returns, and not called before then).
    static void Remove(int id);
    // Runs every pass over `viewport` (no GL call of its own); nothing happens for an empty
    // viewport. Called from inside a pass it does nothing and logs an error.
    static void DrawAll(const Viewport& viewport);
};

}  // namespace engine
