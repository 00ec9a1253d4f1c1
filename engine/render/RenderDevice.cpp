/*
 * Owns the process's one renderer and, for headless runs, the context beneath it. A platform
 * attaches its window's context, or Acquire builds an off-screen one on first need and returns the
 * same renderer from then on. Everything sits in a single static state, and GL objects kept
 * outside the renderer are freed through registered hooks.
 */
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/OffscreenContext.h"

namespace engine {

namespace {
// Members are destroyed in reverse order, so the renderer goes before the off-screen context it
// draws with.
struct DeviceState {
    std::unique_ptr<OffscreenContext> offscreen;
    std::unique_ptr<Renderer> renderer;
    bool offscreenFailed = false;
    std::string offscreenError;
    std::vector<void (*)()> releaseHooks;
};
DeviceState& State() {
    static DeviceState state;
    return state;
}

// Only while a context is attached: the hooks' GL objects live in it.
void ReleaseContextObjects(DeviceState& s) {
    // Without a renderer no context is attached, so the hooks are skipped.
    if (!s.renderer) return;
    for (void (*release)() : s.releaseHooks) release();
    s.renderer.reset();
}
}  // namespace

Renderer* RenderDevice::AttachCurrentContext() {
    DeviceState& s = State();
    ReleaseContextObjects(s);
    s.offscreen.reset();
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Initialize()) {
        Log::Error("RenderDevice: the window's GL context cannot run the renderer's shaders");
        return nullptr;
    }
    s.renderer = std::move(renderer);
    return s.renderer.get();
}

Renderer* RenderDevice::Acquire(std::string* whyNot) {
    DeviceState& s = State();
    if (s.renderer) {
        // Other code may have made a different context current since the last call.
        if (s.offscreen) s.offscreen->MakeCurrent();
        return s.renderer.get();
    }
    if (s.offscreenFailed) {
        if (whyNot) *whyNot = s.offscreenError;
        return nullptr;
    }
    auto context = std::make_unique<OffscreenContext>();
    std::string why;
    if (!context->Create(&why)) {
        // The failure is remembered, so later calls return the same reason without trying again
        // until Shutdown clears it.
        s.offscreenFailed = true;
        s.offscreenError = "no off-screen GL ES 3 device: " + why;
        if (whyNot) *whyNot = s.offscreenError;
        return nullptr;
    }
    // Declared after context, so on a failed Initialize the renderer is destroyed while its
    // context still exists.
    auto renderer = std::make_unique<Renderer>();
    if (!renderer->Initialize()) {
        s.offscreenFailed = true;
        s.offscreenError = "the off-screen GL device cannot run the renderer's shaders";
        if (whyNot) *whyNot = s.offscreenError;
        return nullptr;
    }
    s.offscreen = std::move(context);
    s.renderer = std::move(renderer);
    return s.renderer.get();
}

Renderer* RenderDevice::renderer() {
    return State().renderer.get();
}

bool RenderDevice::offscreen() {
    return State().offscreen != nullptr;
}

void RenderDevice::Shutdown() {
    DeviceState& s = State();
    if (s.offscreen) s.offscreen->MakeCurrent();
    ReleaseContextObjects(s);  // needs the context still current
    s.offscreen.reset();
    // Lets the next Acquire try again. The hooks stay registered for the next context.
    s.offscreenFailed = false;
    s.offscreenError.clear();
}

void RenderDevice::AddReleaseHook(void (*release)()) {
    auto& hooks = State().releaseHooks;
    if (release && std::find(hooks.begin(), hooks.end(), release) == hooks.end())
        hooks.push_back(release);
}

}  // namespace engine
