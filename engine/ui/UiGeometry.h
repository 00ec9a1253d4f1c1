#pragma once
// What the UI pass draws: quads of distance-field texels in screen pixels.
//
//   engine::ui::UiMesh mesh;                       // keeps its capacity between rebuilds
//   mesh.AddQuad(corners, uvMin, uvMax, color, kEdge, 0);
//
// Every quad is four vertices in the order bottom-left, bottom-right, top-right, top-left; the
// renderer draws them with one shared index pattern. A vertex says where the shape's edge lies
// in the distance field (`edge`, 0.5 = the outline the atlas was baked with; lower grows the
// shape, for outlines) and how much extra blur to give it (`softness`, field units, for shadows),
// and carries drawing switches in `flags` (kVertexInverted, kVertexDisc).

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine::ui {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// A 2D affine map: p' = (a * x + c * y + tx, b * x + d * y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False when the map squashes everything onto a line or a point (scale 0).
    bool Invert(Affine2& out) const;
    bool operator==(const Affine2&) const = default;

    static Affine2 TranslateRotateScale(Vec2 t, float radians, Vec2 s);
};

struct UiVertex {
    float x, y;  // screen pixels, origin bottom-left
    float u, v;  // atlas texture coordinates
    uint8_t r, g, b, a;
    uint8_t edge;       // 0..255 for 0..1
    uint8_t softness;   // 0..255 for 0..1
    uint8_t flags = 0;  // kVertex... bits, the same on all four vertices of a quad
    uint8_t unused = 0;
};
static_assert(sizeof(UiVertex) == 24, "the renderer's vertex layout expects 24 bytes");

constexpr float kEdge = 0.5f;

// Coverage is turned inside out: the quad is filled everywhere except inside the shape (a
// hole cut out of a cover).
constexpr uint8_t kVertexInverted = 1;
// The shape is an exact disc instead of atlas texels: uv is the position relative to the disc's
// centre in radii, and the field falls from 1 at the centre through 0.5 on the rim to 0 at two
// radii, so the rim stays round and one pixel soft at any size.
constexpr uint8_t kVertexDisc = 2;

class UiMesh {
public:
    // Corners in quad order (bottom-left, bottom-right, top-right, top-left); uv for each corner.
    void AddQuad(const Vec2 corners[4], const Vec2 uv[4], Color color, float edge = kEdge,
                 float softness = 0, uint8_t flags = 0);
    // An axis-aligned quad in local coordinates mapped through `toScreen`; uv spans
    // uvMin (bottom-left) to uvMax (top-right).
    void AddRect(const Affine2& toScreen, Rect local, Vec2 uvMin, Vec2 uvMax, Color color,
                 float edge = kEdge, float softness = 0, uint8_t flags = 0);

    void Clear() { vertices_.clear(); }
    void Reserve(size_t quads) { vertices_.reserve(quads * 4); }
    size_t quadCount() const { return vertices_.size() / 4; }
    const std::vector<UiVertex>& vertices() const { return vertices_; }

private:
    std::vector<UiVertex> vertices_;
};

}  // namespace engine::ui
