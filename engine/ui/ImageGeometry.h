#pragma once
// The quads of an image, as pure geometry so it can be tested without a canvas.
//
// Every quad covers the sprite's texels plus the atlas padding around them (the distance field
// outside the shape), so the shape itself fills exactly the rectangle it is given.

#include "engine/core/Color.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top.
// Radial360: Bottom, Right, Top, Left (the direction from the centre at fill 0).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
enum class RadialOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct ImageShape {
    const Atlas* atlas = nullptr;
    const Sprite* sprite = nullptr;
    Rect rect;  // own units
    Color color;
    float edge = kEdge;
    float softness = 0;
};

// Shrinks `rect` around its centre to the sprite's aspect ratio.
Rect PreserveAspect(Rect rect, const Sprite& sprite);

void EmitSimple(UiMesh& mesh, const Affine2& toScreen, const ImageShape& shape);
// Nine quads: corners keep their size (borders in texels x borderScale own units), the edges
// stretch along one axis and the centre along both. Borders larger than the rectangle shrink
// in proportion.
void EmitSliced(UiMesh& mesh, const Affine2& toScreen, const ImageShape& shape, float borderScale);
// `amount` 0..1 of the shape shown. Linear fills cut the quad; radial fills sweep from the
// origin direction (clockwise or not) with up to one quad per quarter.
void EmitFilled(UiMesh& mesh, const Affine2& toScreen, const ImageShape& shape, FillMethod method,
                int origin, bool clockwise, float amount);

}  // namespace engine::ui
