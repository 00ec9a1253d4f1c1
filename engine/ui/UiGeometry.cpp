/*
 * Packs UI quads into compact vertices and supplies the affine maths that places them. AddRect
 * maps its four corners to the screen one by one, so rotated rectangles work, and passes them to
 * AddQuad.
 */
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Clamps before scaling, so a colour above 1 saturates instead of wrapping in the byte; 0.5 gives
// 127.5, which rounds to 128.
uint8_t Unorm8(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// `out` must be a different object, since a and tx are read after out.a and out.tx are written; on
// false it is left untouched. Scale 2 with tx = 10 has determinant 4, giving out.a = 0.5 and
// out.tx = -5.
bool Affine2::Invert(Affine2& out) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

// Scales first, then rotates, then translates: with s = (2, 1) and a quarter turn, (1, 0) lands on
// t + (0, 2).
Affine2 Affine2::TranslateRotateScale(Vec2 t, float radians, Vec2 s) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

void UiMesh::AddQuad(const Vec2 corners[4], const Vec2 uv[4], Color color, float edge,
                     float softness, uint8_t flags) {
    const uint8_t r = Unorm8(color.r), g = Unorm8(color.g), b = Unorm8(color.b),
                  a = Unorm8(color.a);
    const uint8_t e = Unorm8(edge), s = Unorm8(softness);
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(
            {corners[i].x, corners[i].y, uv[i].x, uv[i].y, r, g, b, a, e, s, flags});
}

void UiMesh::AddRect(const Affine2& toScreen, Rect local, Vec2 uvMin, Vec2 uvMax, Color color,
                     float edge, float softness, uint8_t flags) {
    const Vec2 corners[4] = {toScreen.Apply({local.x, local.y}),
                             toScreen.Apply({local.xMax(), local.y}),
                             toScreen.Apply({local.xMax(), local.yMax()}),
                             toScreen.Apply({local.x, local.yMax()})};
    const Vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddQuad(corners, uv, color, edge, softness, flags);
}

}  // namespace engine::ui
