/*
 * Maps each anchor name to a point in the parent's unit square and returns it as min, max and
 * pivot alike, so the anchors never stretch a widget with its parent.
 */
#include "game/debug/Anchors.h"

Anchor AnchorOf(Anchors anchor) {
    engine::Vec2 point{0, 0};
    switch (anchor) {
        case Anchors::TopLeft:
            point = {0, 1};
            break;
        case Anchors::TopMid:
            point = {0.5f, 1};
            break;
        case Anchors::TopRight:
            point = {1, 1};
            break;
        case Anchors::MidLeft:
            point = {0, 0.5f};
            break;
        case Anchors::Middle:
            point = {0.5f, 0.5f};
            break;
        case Anchors::MidRight:
            point = {1, 0.5f};
            break;
        case Anchors::BottomLeft:
            point = {0, 0};
            break;
        case Anchors::BottomMid:
            point = {0.5f, 0};
            break;
        case Anchors::BottomRight:
            point = {1, 0};
            break;
    }
    // With the pivot on the same point, a TopRight widget extends inwards from the parent's top
    // right corner.
    return {point, point, point};
}
