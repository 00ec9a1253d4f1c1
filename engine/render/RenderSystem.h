#pragma once
// Draws every frame: installs the frame loop's render phase, which renders Camera::main() (or only
// the background while there is none) into the framebuffer that is bound, over the whole screen
// (Screen::width() x height(), in framebuffer pixels), then the screen passes (ScreenPasses) over
// the same viewport. A window attaches its context first.
//
//   engine::RenderDevice::AttachCurrentContext();   // after the window's context is current
//   engine::RenderSystem::Install();
//   ... Engine::Step(dt) now ends with a rendered frame; then the window swaps buffers.

namespace engine {

class RenderSystem {
public:
    // False (logged) when no renderer is attached or acquirable. Installing twice is harmless.
    static bool Install();
    static void Uninstall();
    static bool installed();
    // The render phase's work, callable on its own.
    static void RenderFrame();
};

}  // namespace engine
