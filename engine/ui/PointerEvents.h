#pragma once
// Pointer events as UI elements receive them. A component that wants them also derives from
// PointerHandler; the router hands each event to the handler nearest the hit graphic (the hit
// node itself, else its closest ancestor with one).
//
//   class Knob : public engine::Component, public engine::ui::PointerHandler {
//       void OnPointerDown(const engine::ui::PointerEvent& e) override { ... }
//   };

#include "engine/core/Vector.h"

namespace engine::ui {

struct PointerEvent {
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 pressPosition;  // where the press went down
    Vec2 delta;          // since the last event of this press
    bool dragging = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    // Always follows a down, wherever the pointer went.
    virtual void OnPointerUp(const PointerEvent&) {}
    // After the up, when the release lies over the element that took the down and the press
    // did not turn into a drag of a draggable element.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Drags only reach handlers that want them.
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Off: the element keeps the press (it still blocks the board) but gets no events.
    virtual bool AcceptsPointer() const { return true; }
};

}  // namespace engine::ui
