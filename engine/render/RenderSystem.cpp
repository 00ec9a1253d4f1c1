/*
 * Hooks drawing into the frame loop: Install secures a renderer and registers RenderFrame as a
 * system of the render phase, and Uninstall takes it out again. The two share one id, where a
 * negative value means not installed.
 */
#include "engine/render/RenderSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/ScreenPasses.h"

namespace engine {

namespace {
Engine::SystemId systemId = -1;
}

bool RenderSystem::Install() {
    if (systemId >= 0) return true;
    std::string why;
    if (!RenderDevice::Acquire(&why)) {
        Log::Error("RenderSystem: nothing to draw with: " + why);
        return false;
    }
    systemId = Engine::AddSystem(FramePhase::Render, [] { RenderFrame(); });
    return true;
}

void RenderSystem::Uninstall() {
    if (systemId < 0) return;
    Engine::RemoveSystem(systemId);
    systemId = -1;
}

bool RenderSystem::installed() {
    return systemId >= 0;
}

void RenderSystem::RenderFrame() {
    Renderer* renderer = RenderDevice::renderer();
    // The renderer is looked up anew each frame; without one the frame draws nothing, screen
    // passes included.
    if (!renderer) return;
    const Viewport screen{0, 0, Screen::width(), Screen::height()};
    if (Camera* camera = Camera::main())
        renderer->Render(*camera, screen);
    else
        renderer->RenderBackground(screen);
    ScreenPasses::DrawAll(screen);
}

}  // namespace engine
