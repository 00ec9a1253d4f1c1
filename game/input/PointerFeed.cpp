#include "game/input/PointerFeed.h"

#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace {

// Half a pixel of slack: a touch on the screen's very edge belongs to a full-screen surface even
// where the layout's rounding leaves its rectangle a hair inside the screen.
bool OnSurface(const engine::ui::RectTransform& surface, engine::Vec2 at) {
    const engine::ui::Rect r = surface.screenRect();
    constexpr float kSlack = 0.5f;
    return at.x >= r.x - kSlack && at.x <= r.xMax() + kSlack && at.y >= r.y - kSlack &&
           at.y <= r.yMax() + kSlack;
}

}  // namespace

void PointerFeed::Step(engine::ui::PointerHandler& handler) {
    const engine::PointerInput& pointer = engine::PointerInput::Primary();
    const engine::Vec2 at = pointer.position();
    if (!pressing_) {
        if (!pointer.down() || pointer.pressClaimed() || !takesPresses_) return;
        if (!surface_ || !OnSurface(*surface_, at)) return;
        pressing_ = true;
        event_ = {at, at, {}, false};
        handler.OnPointerDown(event_);
        if (!pointer.up()) return;  // pressed and released within this frame: up below
    } else if (at != event_.position) {
        event_.delta = at - event_.position;
        event_.position = at;
        event_.dragging = true;
        handler.OnDrag(event_);
    }
    // A release the feed did not see (no frame ran for it) ends the press just the same.
    if (pointer.up() || !pointer.held()) {
        pressing_ = false;
        event_.delta = {};
        handler.OnPointerUp(event_);
    }
}
