/*
 * Builds the textured quads for simple, sliced and filled sprites. The rectangle is first grown by
 * the atlas padding around the sprite, so that a soft or widened edge has room to show. Filled
 * shapes cut this padded box and take texture coordinates by position within it, so a cut uncovers
 * part of the image instead of squeezing it. Geometry is worked out in the graphic's own units and
 * converted to screen pixels as the corners are emitted.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// The padded quad of a shape: its own-unit box and the texel box behind it (uv v grows down the
// image rows, so the top of the quad maps to the rect's first row).
struct Padded {
    Rect box;
    float u0, v0, u1, v1;  // at box's left/bottom and right/top
};

// Padding is counted in texels and scaled like the sprite itself. A 50 texel sprite across 100
// units has 2 units per texel, so a padding of 4 moves the box 8 units left and makes it 116 wide,
// over 58 texels. Solid sprites get no padding and sample only their own rectangle.
Padded PadShape(const ImageShape& s) {
    const AtlasRect& r = s.sprite->rect;
    const float p = s.sprite->solid ? 0 : s.atlas->padding;
    const float unitsPerTexelX = r.w > 0 ? s.rect.width / r.w : 0;
    const float unitsPerTexelY = r.h > 0 ? s.rect.height / r.h : 0;
    Padded out;
    out.box = {s.rect.x - p * unitsPerTexelX, s.rect.y - p * unitsPerTexelY,
               s.rect.width + 2 * p * unitsPerTexelX, s.rect.height + 2 * p * unitsPerTexelY};
    const Vec2 topLeft = s.atlas->Uv(r.x - p, r.y - p);
    const Vec2 bottomRight = s.atlas->Uv(r.x + r.w + p, r.y + r.h + p);
    out.u0 = topLeft.x;
    out.u1 = bottomRight.x;
    out.v0 = bottomRight.y;  // bottom of the quad
    out.v1 = topLeft.y;
    return out;
}

Vec2 UvAt(const Padded& q, Vec2 p) {
    const float tx = q.box.width > 0 ? (p.x - q.box.x) / q.box.width : 0;
    const float ty = q.box.height > 0 ? (p.y - q.box.y) / q.box.height : 0;
    return {q.u0 + (q.u1 - q.u0) * tx, q.v0 + (q.v1 - q.v0) * ty};
}

void EmitLocalQuad(UiMesh& mesh, const Affine2& toScreen, const Padded& q, const Vec2 local[4],
                   const ImageShape& s) {
    Vec2 corners[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = toScreen.Apply(local[i]);
        uv[i] = UvAt(q, local[i]);
    }
    mesh.AddQuad(corners, uv, s.color, s.edge, s.softness);
}

void EmitBox(UiMesh& mesh, const Affine2& toScreen, const Padded& q, Rect box, const ImageShape& s) {
    const Vec2 local[4] = {{box.x, box.y}, {box.xMax(), box.y}, {box.xMax(), box.yMax()},
                           {box.x, box.yMax()}};
    EmitLocalQuad(mesh, toScreen, q, local, s);
}

// Keeps `amount` of the shape's extent along one axis of the padded box, counted from its near
// (or far) end; the padding beyond the kept end goes with the cut.
void CutAxis(float& boxStart, float& boxSize, float shapeStart, float shapeSize, float amount,
             bool fromFar) {
    // Taken first because boxStart may be overwritten. For a shape from 0 to 100 in a box from -8
    // to 108, an amount of 0.25 keeps -8 to 25 from the near end, or 75 to 108 from the far end.
    const float boxEnd = boxStart + boxSize;
    if (fromFar) {
        boxStart = shapeStart + shapeSize - amount * shapeSize;
        boxSize = boxEnd - boxStart;
    } else {
        boxSize = shapeStart + amount * shapeSize - boxStart;
    }
}

// Where a ray from the quarter's corner at the centre leaves the quarter box.
Vec2 RayToBox(Vec2 centre, float halfW, float halfH, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // The ray stops at whichever side it meets first: with halves of 50 and 20 at 45 degrees, the
    // horizontal side wins and the point lies 20 right and 20 up. A nearly zero component is
    // skipped to avoid the division; both cannot be that small at once, so a limit is always
    // found.
    float t = 1e30f;
    if (std::fabs(c) > 1e-6f) t = std::min(t, halfW / std::fabs(c));
    if (std::fabs(s) > 1e-6f) t = std::min(t, halfH / std::fabs(s));
    return {centre.x + c * t, centre.y + s * t};
}

}  // namespace

// Fits the sprite's proportions inside the rectangle and centres it: a 2:1 sprite in 100 x 100
// becomes 100 x 50, moved up by 25. Empty sizes come back unchanged, which avoids dividing by
// zero.
Rect PreserveAspect(Rect rect, const Sprite& sprite) {
    if (sprite.rect.w <= 0 || sprite.rect.h <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const float spriteAspect = sprite.rect.w / sprite.rect.h;
    const float rectAspect = rect.width / rect.height;
    Rect out = rect;
    if (rectAspect > spriteAspect) {
        out.width = rect.height * spriteAspect;
        out.x = rect.x + (rect.width - out.width) * 0.5f;
    } else {
        out.height = rect.width / spriteAspect;
        out.y = rect.y + (rect.height - out.height) * 0.5f;
    }
    return out;
}

void EmitSimple(UiMesh& mesh, const Affine2& toScreen, const ImageShape& shape) {
    if (!shape.atlas || !shape.sprite) return;
    const Padded q = PadShape(shape);
    EmitBox(mesh, toScreen, q, q.box, shape);
}

void EmitSliced(UiMesh& mesh, const Affine2& toScreen, const ImageShape& shape, float borderScale) {
    if (!shape.atlas || !shape.sprite) return;
    const Sprite& sp = *shape.sprite;
    if (!sp.sliced()) return EmitSimple(mesh, toScreen, shape);
    const Atlas& atlas = *shape.atlas;
    const Rect& r = shape.rect;
    const float p = atlas.padding;
    // Borders in own units, shrunk together when they do not fit.
    float left = sp.borderLeft * borderScale, right = sp.borderRight * borderScale;
    float bottom = sp.borderBottom * borderScale, top = sp.borderTop * borderScale;
    // Both borders shrink by one factor and so keep their ratio: 30 and 30 in a width of 40 become
    // 20 each. That leaves the middle column without width, and the loop below skips it.
    if (left + right > r.width && left + right > 0) {
        const float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    // The padding shares the corner's scale: texels to units along each axis.
    const float padX = sp.borderLeft > 0 ? p * left / sp.borderLeft : p * borderScale;
    const float padY = sp.borderBottom > 0 ? p * bottom / sp.borderBottom : p * borderScale;
    const float xs[4] = {r.x - padX, r.x + left, r.xMax() - right, r.xMax() + padX};
    const float ys[4] = {r.y - padY, r.y + bottom, r.yMax() - top, r.yMax() + padY};
    const AtlasRect& t = sp.rect;
    // Texel columns and rows (rows counted down from the top of the image).
    const float us[4] = {t.x - p, t.x + sp.borderLeft, t.x + t.w - sp.borderRight, t.x + t.w + p};
    // These fall while ys rises, pairing row 0, the lowest strip, with the last texel rows.
    const float vs[4] = {t.y + t.h + p, t.y + t.h - sp.borderBottom, t.y + sp.borderTop, t.y - p};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            const Vec2 corners[4] = {toScreen.Apply({xs[col], ys[row]}),
                                     toScreen.Apply({xs[col + 1], ys[row]}),
                                     toScreen.Apply({xs[col + 1], ys[row + 1]}),
                                     toScreen.Apply({xs[col], ys[row + 1]})};
            const Vec2 uvMin = atlas.Uv(us[col], vs[row]);
            const Vec2 uvMax = atlas.Uv(us[col + 1], vs[row + 1]);
            const Vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
            mesh.AddQuad(corners, uv, shape.color, shape.edge, shape.softness);
        }
    }
}

void EmitFilled(UiMesh& mesh, const Affine2& toScreen, const ImageShape& shape, FillMethod method,
                int origin, bool clockwise, float amount) {
    if (!shape.atlas || !shape.sprite) return;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Padded q = PadShape(shape);
    const Rect& r = shape.rect;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect box = q.box;
        // A full bar bypasses the cut, which would drop the padding at the far end: a box from -8
        // to 108 would stop at 100 and lose its soft edge there.
        if (amount < 1) {
            const bool fromFar = origin == 1;  // Right or Top
            if (method == FillMethod::Horizontal)
                CutAxis(box.x, box.width, r.x, r.width, amount, fromFar);
            else
                CutAxis(box.y, box.height, r.y, r.height, amount, fromFar);
        }
        EmitBox(mesh, toScreen, q, box, shape);
        return;
    }

    // Radial: angles in radians, counter-clockwise from +x; the sweep covers [start, end].
    static constexpr float kOriginAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // The index runs bottom, right, top, left; a value out of range takes the nearest entry.
    const float startDir = kOriginAngle[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2 * kPi;
    // A clockwise fill becomes a counter-clockwise interval that ends at the origin. From the top
    // with amount 0.5, start is -90 degrees, moved to 270, and end is 450, so quarters 3 and 4 are
    // drawn.
    float start = clockwise ? startDir - sweep : startDir;
    start = std::fmod(start, 2 * kPi);
    if (start < 0) start += 2 * kPi;
    const float end = start + sweep;
    const Vec2 c = q.box.center();
    const float halfW = q.box.width * 0.5f, halfH = q.box.height * 0.5f;
    for (int quarter = 0; quarter < 8; ++quarter) {  // two turns cover a sweep that wraps
        const float q0 = quarter * kPi / 2, q1 = q0 + kPi / 2;
        const float a0 = std::max(q0, start), a1 = std::min(q1, end);
        if (a1 - a0 <= 1e-6f) continue;
        const float mid = (q0 + q1) * 0.5f;
        const Vec2 outer{c.x + (std::cos(mid) > 0 ? halfW : -halfW),
                         c.y + (std::sin(mid) > 0 ? halfH : -halfH)};
        const float cornerAngle = std::atan2(outer.y - c.y, outer.x - c.x);
        // atan2 answers within half a turn either way, so the angle is shifted by whole turns into
        // this quarter: in a square, -45 degrees becomes 315 for quarter 3.
        float corner = cornerAngle;
        while (corner < q0) corner += 2 * kPi;
        while (corner > q1) corner -= 2 * kPi;
        const Vec2 p0 = RayToBox(c, halfW, halfH, a0);
        const Vec2 p1 = RayToBox(c, halfW, halfH, a1);
        // A piece that sweeps past the box corner needs it as a fourth point, or the corner would
        // be cut off. Otherwise p1 is used twice and the quad collapses to a triangle, as for 0 to
        // 30 degrees in a square.
        const bool throughCorner = corner > a0 && corner < a1;
        const Vec2 local[4] = {c, p0, throughCorner ? outer : p1, p1};
        EmitLocalQuad(mesh, toScreen, q, local, shape);
    }
}

}  // namespace engine::ui
