#pragma once
// Hands the primary pointer's presses to an input control as pointer callbacks: a down, a drag
// step in every frame in which the held pointer moved, and the up. Presses the UI claimed (a
// button, a panel) never reach the control, so a tap on the HUD starts no hold.
//
//   void MyControl::OnUpdate() { feed.Step(*this); }   // MyControl is a ui::PointerHandler
//
// Turning the feed off stops it taking new presses; a press it already took runs on to its
// release, so every down it hands out is followed by an up.

#include "engine/core/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace ui {
class RectTransform;
}
}  // namespace engine

class PointerFeed {
public:
    bool takesPresses() const { return takesPresses_; }
    void SetTakesPresses(bool on) { takesPresses_ = on; }
    // New presses are taken only where they go down inside this rectangle (the control's touch
    // surface); null takes none.
    void SetSurface(const engine::ui::RectTransform* surface) { surface_ = surface; }

    // Once per frame, after the UI has routed the pointer (any per-frame update does).
    void Step(engine::ui::PointerHandler& handler);
    // Forgets the press under way without an up (the control stopped running).
    void Drop() { pressing_ = false; }
    bool pressing() const { return pressing_; }

private:
    bool takesPresses_ = false;
    const engine::ui::RectTransform* surface_ = nullptr;
    bool pressing_ = false;
    engine::ui::PointerEvent event_;
};
