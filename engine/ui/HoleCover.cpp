#include "engine/ui/HoleCover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

constexpr const char* kFillSprite = "solid";

Rect Bounds(const Vec2 (&points)[4]) {
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Union(Rect a, Rect b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

}  // namespace

HoleCover::HoleCover(std::string holeSprite)
    : Graphic(/*raycastTarget=*/true), holeSprite_(std::move(holeSprite)) {}

void HoleCover::SetHoleSprite(std::string name) {
    if (name == holeSprite_) return;
    holeSprite_ = std::move(name);
    resolvedIn_ = nullptr;
    reportedMissing_ = false;
    SetDirty();
}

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

bool HoleCover::Resolve(const Atlas& atlas) const {
    if (resolvedIn_ != &atlas) {
        resolvedIn_ = &atlas;
        hole_ = atlas.FindSprite(holeSprite_);
        fill_ = atlas.FindSprite(kFillSprite);
    }
    if (hole_ && fill_) return true;
    if (!reportedMissing_)
        Log::Error("HoleCover '" + node()->name() + "': no sprite '" +
                   (hole_ ? kFillSprite : holeSprite_) + "' in the UI atlas");
    reportedMissing_ = true;
    return false;
}

float HoleCover::FieldAt(const Atlas& atlas, Rect hole, Vec2 local) const {
    if (hole.width <= 0 || hole.height <= 0 || atlas.width <= 0 || atlas.height <= 0 ||
        atlas.pixels.size() != static_cast<size_t>(atlas.width) * atlas.height)
        return 0;
    const AtlasRect& r = hole_->rect;
    const float p = atlas.padding;
    const float tx = r.x + (local.x - hole.x) / hole.width * r.w;
    const float ty = r.y + r.h - (local.y - hole.y) / hole.height * r.h;  // rows run down
    if (tx < r.x - p || tx > r.x + r.w + p || ty < r.y - p || ty > r.y + r.h + p) return 0;
    // Between texel centres, as the GPU samples the full-size level.
    const float fx = tx - 0.5f, fy = ty - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - x0, ay = fy - y0;
    auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, atlas.width - 1);
        y = std::clamp(y, 0, atlas.height - 1);
        return atlas.pixels[static_cast<size_t>(y) * atlas.width + x] / 255.0f;
    };
    const float bottom = texel(x0, y0) + (texel(x0 + 1, y0) - texel(x0, y0)) * ax;
    const float top = texel(x0, y0 + 1) + (texel(x0 + 1, y0 + 1) - texel(x0, y0 + 1)) * ax;
    return bottom + (top - bottom) * ay;
}

bool HoleCover::HitTest(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    const Canvas* owner = canvas();
    if (!rt || !owner || !owner->atlas() || !Resolve(*owner->atlas())) return false;
    return FieldAt(*owner->atlas(), PreserveAspect(rt->rect(), *hole_), local) <= edge_;
}

void HoleCover::Populate(UiMesh& mesh, const GraphicContext& context) const {
    const Atlas& atlas = context.atlas;
    if (!Resolve(atlas)) return;
    Affine2 toLocal;
    if (!context.toScreen.Invert(toLocal)) return;  // scaled to nothing
    const Rect hole = PreserveAspect(context.rect, *hole_);
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vec2 screen[4] = {toLocal.Apply({0, 0}), toLocal.Apply({w, 0}), toLocal.Apply({w, h}),
                            toLocal.Apply({0, h})};
    // A convex hole holding the screen's corners (a texel inside its blurred edge) holds it all.
    const float clear = edge_ + softness_ + (atlas.spread > 0 ? 0.5f / atlas.spread : 0.1f);
    if (std::all_of(std::begin(screen), std::end(screen),
                    [&](Vec2 p) { return FieldAt(atlas, hole, p) >= clear; }))
        return;

    const Color color = DrawColor(context.alpha);
    Rect box{hole.center().x, hole.center().y, 0, 0};
    if (hole.width > 0 && hole.height > 0) {
        const ImageShape shape{&atlas, hole_, hole, color, edge_, softness_, kVertexInverted};
        EmitSimple(mesh, context.toScreen, shape);
        box = PaddedRect(shape);
    }
    // Plain quads from the hole's quad out past the screen's edges.
    Rect area = Union(Bounds(screen), box);
    area = {area.x - 1, area.y - 1, area.width + 2, area.height + 2};
    const AtlasRect& f = fill_->rect;
    const Vec2 uv = atlas.Uv(f.x + f.w * 0.5f, f.y + f.h * 0.5f);
    auto fill = [&](float x0, float y0, float x1, float y1) {
        if (x1 > x0 && y1 > y0)
            mesh.AddRect(context.toScreen, {x0, y0, x1 - x0, y1 - y0}, uv, uv, color);
    };
    fill(area.x, area.y, area.xMax(), box.y);
    fill(area.x, box.yMax(), area.xMax(), area.yMax());
    fill(area.x, box.y, box.x, box.yMax());
    fill(box.xMax(), box.y, area.xMax(), box.yMax());
}

}  // namespace engine::ui
