#pragma once
// Puts the UI in the frame loop, once per process:
//   input phase (after the pointer poll): route the pointer, claim presses that hit the UI;
//   UI phase (after deferred destroys): lay out every canvas and refill the changed meshes;
//   render: a screen pass after the 3D scene draws the canvases, lowest sort order first.
//
//   engine::ui::UiSystem::Install();

namespace engine::ui {

class UiSystem {
public:
    static void Install();
    // The UI phase's work, callable on its own (tests, tools).
    static void LayoutAll();
};

}  // namespace engine::ui
