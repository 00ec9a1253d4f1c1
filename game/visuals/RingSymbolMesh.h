#pragma once
// Lays a symbol's outline (RingSymbolShapes.h) onto a ring's outer wall as a thin raised plate
// that follows the tube's curve both ways, like a mark pressed out of the ring: a face standing
// `raise` off the tube and a low wall around it that sinks into the tube, so no gap shows at a
// grazing view. The ring lies flat (hole along Y); the mark sits on its -Z side, the side the
// board's camera looks at, upright (outline y up the tube, x along the ring to +X).
//
//   RingSymbolPlacement placement;   // the game's ring, three copies
//   auto mesh = BuildRingSymbolMesh(RingSymbolOutline(RingSymbolShape::Star), placement);
//
// Outline units map to world units by halfWidth and halfHeight, measured along the surface.

#include <memory>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"
#include "game/gameplay/PieceShapes.h"

struct RingSymbolPlacement {
    float ringRadius = RingShape::kRadius;  // to the tube's centre line
    float tubeRadius = RingShape::kTube;
    // Where the mark's centre sits around the tube, in radians above the ring's equator: the
    // camera looks down on the board, and the ring above hides the top of the tube.
    float centreAngle = 0.45f;
    float halfWidth = 0.1f;
    float halfHeight = 0.09f;
    // Copies side by side around the front, `spacing` radians apart around the ring's axis, so
    // the mark still shows on a ring seen from aside or half hidden.
    int copies = 3;
    float spacing = 0.62f;
    float raise = 0.006f;  // the face above the tube
    float sink = 0.01f;    // the wall's foot below the tube's surface
};

// Null (logged) when the outline has fewer than three corners or the placement is not a ring.
std::shared_ptr<engine::Mesh> BuildRingSymbolMesh(const std::vector<engine::Vec2>& outline,
                                                  const RingSymbolPlacement& placement);

// The point of the tube's surface under outline point `p` of the copy turned `azimuth` radians
// around the ring, `lift` above it, and the surface's normal there.
struct RingSurfacePoint {
    engine::Vec3 position;
    engine::Vec3 normal;
};
RingSurfacePoint RingSymbolSurface(engine::Vec2 p, float lift, const RingSymbolPlacement& placement,
                                   float azimuth = 0);
