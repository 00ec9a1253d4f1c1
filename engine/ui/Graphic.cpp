/*
 * Keeps the state common to drawn things: the setters bump the version only when a value really
 * changes, and the canvas hashes that version, so a redundant call causes no refill.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetDirty();
}

void Graphic::SetAlpha(float a) {
    Color c = color_;
    c.a = a < 0 ? 0 : a > 1 ? 1 : a;
    SetColor(c);
}

void Graphic::SetTint(Color c) {
    if (c == tint_) return;
    tint_ = c;
    SetDirty();
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
            color_.a * tint_.a * groupAlpha};
}

bool Graphic::HitTest(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

RectTransform* Graphic::rectTransform() const {
    // Cached once found; while the result is null, each call searches again.
    if (!rect_ && node()) rect_ = node()->GetComponent<RectTransform>();
    return rect_;
}

Canvas* Graphic::canvas() const { return node() ? node()->GetComponentInParent<Canvas>() : nullptr; }

}  // namespace engine::ui
