#pragma once
// Routes the primary pointer through the UI before gameplay sees it. Installed in the frame
// loop's input phase right after the pointer poll:
//
//   engine::ui::UiInput::Install();
//   // gameplay, later in the frame:
//   if (pointer.down() && !pointer.pressClaimed()) PickBoardObject();
//
// A press that lands on a graphic that is a raycast target (and whose canvas groups block
// raycasts) belongs to the UI: it is claimed, so it never reaches the board's picking or the
// hold events. The hit is the top-most such graphic: canvases by sort order, then tree order
// (what is drawn last is on top), as laid out in the last frame the player saw.

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Component;
class Node;
}

namespace engine::ui {

class Graphic;

struct UiHit {
    Graphic* graphic = nullptr;  // the top-most raycast target under the point
    bool interactable = true;    // its canvas groups allow interaction
};

class UiInput {
public:
    static void Install();
    // The frame's routing: reads the primary pointer, claims presses, sends events.
    static void Route();
    // The top-most raycast target at a screen point, over every enabled canvas.
    static UiHit Raycast(Vec2 screen);
    // The component that takes pointer events for a hit node: the node's or its nearest
    // ancestor's PointerHandler (below the canvas).
    static Component* HandlerFor(Node* node);
    // Screen pixels a press must travel before it is a drag.
    static float dragThreshold();
    // Drops any press in progress (tests, resets).
    static void Reset();
};

}  // namespace engine::ui
