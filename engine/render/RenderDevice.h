#pragma once
// The process's renderer and the GL context it draws with. A windowed platform attaches its
// window's context; headless runs get an off-screen one on first need.
//
//   // desktop/browser platform, once its context is current:
//   engine::RenderDevice::AttachCurrentContext();
//   // anything that needs to draw:
//   if (engine::Renderer* r = engine::RenderDevice::Acquire()) r->Render(...);

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class RenderDevice {
public:
    // Uses the context current on this thread (a window's). Null, logged, if shaders fail.
    static Renderer* AttachCurrentContext();
    // The attached renderer, or else an off-screen EGL context made now (once). Null when no
    // device can be created; `whyNot` then says why.
    static Renderer* Acquire(std::string* whyNot = nullptr);
    static Renderer* renderer();
    static bool offscreen();
    // Frees the renderer and any off-screen context (shutdown, tests).
    static void Shutdown();
    // `release` runs whenever the device lets its context go (Shutdown, or another context
    // attached), while that context is still current: drawing code outside the renderer (the
    // UI) frees its GL objects there and makes new ones on its next draw. Added once however
    // often it is passed.
    static void AddReleaseHook(void (*release)());
};

}  // namespace engine
