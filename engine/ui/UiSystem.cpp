/*
 * Hooks pointer input, canvas layout and drawing into the engine's frame, with layout refilling
 * the meshes that the screen pass then draws.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenPasses.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui {

namespace {
constexpr int kUiScreenPassOrder = 100;
}

void UiSystem::Install() {
    // The static initializer runs once, even with concurrent callers, so repeated Install calls do
    // not register the layout system or pass twice.
    static const bool installed = [] {
        UiInput::Install();
        Engine::AddSystem(FramePhase::UI, SystemOrder::UiLayout, [] { LayoutAll(); });
        ScreenPasses::Add(kUiScreenPassOrder, [](const Viewport& v) { UiRenderer::Draw(v); });
        return true;
    }();
    (void)installed;
}

void UiSystem::LayoutAll() {
    const int w = Screen::width(), h = Screen::height();
    // A rebuild never enables or disables a canvas, so the list holds still.
    for (Canvas* canvas : Canvas::All()) canvas->Rebuild(w, h);
}

}  // namespace engine::ui
