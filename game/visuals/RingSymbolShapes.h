#pragma once
// The mark each ring colour carries, so colours can be told apart without seeing them: seven
// silhouettes that differ at a glance even a few pixels tall (round, pointed up, flat-sided,
// standing on a corner, spiky, crossed, notched), one per colour.
//
//   RingSymbolShape shape = RingSymbolShapeOf(ObjectType::RedObject);      // Star
//   const std::vector<engine::Vec2>& outline = RingSymbolOutline(shape);
//
// An outline is a closed polygon, counter-clockwise with x right and y up, inside the square
// [-1, 1] x [-1, 1], and every corner is seen from the origin without crossing the boundary, so a
// fan of triangles around the origin fills it.

#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "game/gameplay/ObjectType.h"

enum class RingSymbolShape { None, Circle, Triangle, Square, Diamond, Star, Plus, Heart };

// None for ObjectType::None and anything outside the seven colours.
RingSymbolShape RingSymbolShapeOf(ObjectType colour);
std::string_view RingSymbolShapeName(RingSymbolShape shape);
// Empty for None.
const std::vector<engine::Vec2>& RingSymbolOutline(RingSymbolShape shape);
