#pragma once
// The nine screen anchors the debug canvas places its widgets by, and the anchor point each one
// stands for in normalised parent coordinates (0 = left or bottom, 1 = right or top).
//
//   Anchor a = AnchorOf(Anchors::TopRight);   // min = max = pivot = (1, 1)
//
// Any other number stands for the lower left point (0, 0).

#include "engine/core/Vector.h"

enum class Anchors : int {
    TopLeft = 0,
    TopMid = 1,
    TopRight = 2,
    MidLeft = 3,
    Middle = 4,
    MidRight = 5,
    BottomLeft = 6,
    BottomMid = 7,
    BottomRight = 8,
};

struct Anchor {
    engine::Vec2 min;
    engine::Vec2 max;
    engine::Vec2 pivot;
};

// All three points equal the anchor's point.
Anchor AnchorOf(Anchors anchor);
