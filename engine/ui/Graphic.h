#pragma once
// Something a canvas draws: an image, a text, a particle burst. A graphic lives on a node with a
// RectTransform (CreateUiNode makes such nodes) under a Canvas, and fills the canvas's mesh with quads in
// tree order (later siblings on top).
//
// Subclasses emit their quads in Populate() and call SetDirty() whenever their look changes;
// the canvas rebuilds its vertices only after such a change, a layout change, a change of the
// alpha above it or of which graphics are shown.

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Atlas;
class Canvas;
class RectTransform;

struct GraphicContext {
    const Atlas& atlas;
    const Affine2& toScreen;  // the graphic's own units to screen pixels
    Rect rect;                // its rectangle in its own units
    float alpha;              // canvas groups above it, multiplied
    float pixelsPerUnit;      // screen pixels per own unit (scale of toScreen)
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a);
    // A multiplier the widgets use for their pressed and disabled looks.
    Color tint() const { return tint_; }
    void SetTint(Color c);
    // The colour drawn: colour x tint, alpha also x the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    // Whether presses stop here (and at what lies under it). Images: on by default; text: off.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // Hit test in own units; the rectangle by default.
    virtual bool HitTest(Vec2 local) const;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    virtual void Populate(UiMesh& mesh, const GraphicContext& context) const = 0;
    void SetDirty() { ++version_; }
    uint32_t version() const { return version_; }

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_;
    uint32_t version_ = 1;
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine::ui
