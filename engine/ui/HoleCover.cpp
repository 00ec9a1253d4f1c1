#include "engine/ui/HoleCover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// The disc's field falls by 0.5 per radius: the rim at `edge` lies this many radii out.
float RimRadii(float edge) {
    return 2 - 2 * edge;
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A field value as the vertices carry it (8 bits), so hits and the skip agree with the pixels.
float AsDrawn(float v) {
    return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255;
}

}  // namespace

void HoleCover::SetEdge(float edge) {
    if (edge == edge_) return;
    edge_ = edge;
    SetDirty();
}

void HoleCover::SetSoftness(float softness) {
    if (softness == softness_) return;
    softness_ = softness;
    SetDirty();
}

Vec2 HoleCover::holeCenter() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect().center() : Vec2{};
}

float HoleCover::holeRadius() const {
    const RectTransform* rt = rectTransform();
    return rt ? std::max(0.0f, std::min(rt->rect().width, rt->rect().height) * 0.5f) : 0;
}

bool HoleCover::HitTest(Vec2 local) const {
    return Distance(local, holeCenter()) >= holeRadius() * RimRadii(AsDrawn(edge_));
}

void HoleCover::Populate(UiMesh& mesh, const GraphicContext& context) const {
    Affine2 toLocal;
    if (!context.toScreen.Invert(toLocal)) return;  // scaled to nothing
    const Rect& r = context.rect;
    const Vec2 centre = r.center();
    const float radius = std::max(0.0f, std::min(r.width, r.height) * 0.5f);
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vec2 screen[4] = {toLocal.Apply({0, 0}), toLocal.Apply({w, 0}), toLocal.Apply({w, h}),
                            toLocal.Apply({0, h})};
    // Clear of the blurred rim by a pixel and a half at every corner: the disc holds the screen.
    const float clear =
        radius * RimRadii(AsDrawn(edge_) + AsDrawn(softness_)) - 1.5f / context.pixelsPerUnit;
    if (std::all_of(std::begin(screen), std::end(screen),
                    [&](Vec2 p) { return Distance(p, centre) <= clear; }))
        return;

    float x0 = screen[0].x, y0 = screen[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : screen) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const float margin = 1 / context.pixelsPerUnit;
    const Vec2 local[4] = {{x0 - margin, y0 - margin},
                           {x1 + margin, y0 - margin},
                           {x1 + margin, y1 + margin},
                           {x0 - margin, y1 + margin}};
    Vec2 corners[4], uv[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = context.toScreen.Apply(local[i]);
        // In radii from the centre; a closed hole puts every point far outside the rim.
        uv[i] = radius > 0
                    ? Vec2{(local[i].x - centre.x) / radius, (local[i].y - centre.y) / radius}
                    : Vec2{4, 0};
    }
    mesh.AddQuad(corners, uv, DrawColor(context.alpha), edge_, softness_,
                 kVertexInverted | kVertexDisc);
}

}  // namespace engine::ui
