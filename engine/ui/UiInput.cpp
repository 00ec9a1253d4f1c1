/*
 * Turns the primary pointer's state into press, drag, release and click calls on UI components.
 * Route runs once per frame: a new press is raycast against the canvases' draw lists, claimed if
 * it hits, and bound to the handler HandlerFor finds. That handler keeps the press until release,
 * wherever the pointer goes. The press lives in one shared PressState, which Reset and each new
 * press clear.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

struct PressState {
    bool active = false;
    Ref<Component> handler;  // null: the press landed on a graphic without a handler
    bool interactable = true;
    bool dragging = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
};

// Route holds a reference to this one object across its callbacks, so a Reset called from a
// handler takes effect in the same frame.
PressState& Press() {
    static PressState state;
    return state;
}

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

PointerEvent MakeEvent(const PressState& s, Vec2 position) {
    return {position, s.pressPosition, position - s.lastPosition, s.dragging};
}

}  // namespace

void UiInput::Install() {
    // Function statics register the system and the reset hook once, however often Install is
    // called.
    static const Engine::SystemId id =
        Engine::AddSystem(FramePhase::Input, SystemOrder::UiPointerRouting, [] { Route(); });
    static const bool resetHook = (Engine::AddResetHook([] { Reset(); }), true);
    (void)id;
    (void)resetHook;
}

// At 160 dpi this is 12.8 pixels; at 100 dpi or less the floor of 8 applies.
float UiInput::dragThreshold() {
    // About 2 mm of finger travel.
    return std::max(8.0f, Screen::dpi() * 0.08f);
}

void UiInput::Reset() { Press() = PressState{}; }

UiHit UiInput::Raycast(Vec2 screen) {
    const auto& canvases = Canvas::All();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto& list = (*c)->drawList();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            Graphic* g = it->graphic.Get();
            // Draw list entries can outlive their graphic or its enabled state, so both are
            // checked again here.
            if (!g || !it->blocksRaycasts || !g->raycastTarget() || !g->isActiveAndEnabled())
                continue;
            const RectTransform* rt = g->rectTransform();
            Vec2 local;
            if (!rt || !rt->ScreenToLocal(screen, local) || !g->HitTest(local)) continue;
            return {g, it->interactable};
        }
    }
    return {};
}

// The canvas test comes after the node's own components, so the canvas's node is still searched
// but nothing above it is.
Component* UiInput::HandlerFor(Node* node) {
    for (Node* n = node; n; n = n->parent()) {
        const size_t count = n->componentCount();
        for (size_t i = 0; i < count; ++i)
            if (Component* c = n->component(i); AsHandler(c) && c->isActiveAndEnabled()) return c;
        if (n->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void UiInput::Route() {
    PointerInput& pointer = PointerInput::Primary();
    PressState& s = Press();
    const Vec2 at = pointer.position();

    if (pointer.down()) {
        s = PressState{};
        const UiHit hit = Raycast(at);
        if (hit.graphic) {
            pointer.ClaimPress();
            s.active = true;
            s.interactable = hit.interactable;
            s.pressPosition = s.lastPosition = at;
            Component* handler = HandlerFor(hit.graphic->node());
            // If this handler refuses or the groups forbid interaction, no ancestor is tried: the
            // press stays claimed and sends no events.
            if (handler && hit.interactable && AsHandler(handler)->AcceptsPointer()) {
                s.handler = handler;
                AsHandler(handler)->OnPointerDown(MakeEvent(s, at));
            }
        }
    }
    if (!s.active) return;

    PointerHandler* handler = AsHandler(s.handler.Get());
    if (pointer.held() && handler && at != s.lastPosition) {
        // Distance counts from the press position, not the last move, so slow drags also start.
        // OnBeginDrag and the first OnDrag share one delta, because lastPosition changes only
        // afterwards.
        if (!s.dragging && handler->WantsDrag() &&
            (at - s.pressPosition).Length() >= dragThreshold()) {
            s.dragging = true;
            handler->OnBeginDrag(MakeEvent(s, at));
        }
        if (s.dragging) handler->OnDrag(MakeEvent(s, at));
        s.lastPosition = at;
    }
    if (pointer.up()) {
        handler = AsHandler(s.handler.Get());  // a drag callback may have destroyed it
        if (handler) {
            const PointerEvent e = MakeEvent(s, at);
            handler->OnPointerUp(e);
            if (s.dragging) {
                // OnPointerUp may destroy the handler, so the weak reference is read again before
                // the next call.
                if (AsHandler(s.handler.Get())) handler->OnEndDrag(e);
            } else if (AsHandler(s.handler.Get())) {
                const UiHit hit = Raycast(at);
                // Compares handlers rather than graphics: pressing a button's image and releasing
                // on its label is still a click. A press that became a drag never gets here.
                if (hit.graphic && HandlerFor(hit.graphic->node()) == s.handler.Get())
                    handler->OnPointerClick(e);
            }
        }
        s = PressState{};
    }
}

}  // namespace engine::ui
