#pragma once
// Where a UI node sits: a rectangle placed inside its parent's rectangle.
//
//   auto* rt = node->AddComponent<engine::ui::RectTransform>();
//   rt->SetAnchors({0.5f, 1}, {0.5f, 1});      // top centre of the parent
//   rt->SetPivot({0.5f, 1});
//   rt->SetAnchoredPosition({0, -40});          // 40 units below the parent's top edge
//   rt->SetSizeDelta({600, 120});
//   // stretch to fill the parent with a 20-unit margin:
//   rt->SetAnchors({0, 0}, {1, 1});  rt->SetSizeDelta({-40, -40});
//
// Anchors are fractions (0..1) of the parent's rectangle. The anchored position is the pivot's
// offset from the anchor point (the anchors' box at the pivot's fraction); the size is the
// anchors' box plus the size delta. The node's local scale (x, y) and rotation about z apply
// around the pivot. Units are the canvas's reference units; the canvas maps them to pixels.
// Layout is recomputed only when one of these values, the node's scale or rotation, or the
// parent's rectangle changed.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Anchors on one point with this size: the common fixed-size element.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Anchors spanning the parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Results of the last layout.
    // The rectangle in its own units, relative to the pivot (x = -pivot.x * width).
    const Rect& rect() const { return rect_; }
    // Own units to screen pixels (origin bottom-left).
    const Affine2& localToScreen() const { return toScreen_; }
    // Screen-pixel bounding box of the rectangle.
    Rect screenRect() const;
    // Screen point to own units; false when the node is scaled to nothing.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Recomputes the layout when something changed; true when it did (children must follow).
    // Called by the canvas, parents first.
    bool Layout(const Rect& parentRect, const Affine2& parentToScreen, bool parentChanged);
    void MarkDirty() { dirty_ = true; }
    // Bumped whenever the layout result changes.
    uint32_t layoutVersion() const { return layoutVersion_; }

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    bool dirty_ = true;
    Vec3 lastScale_{1, 1, 1};
    float lastRotationZ_ = 0;
    // What the parent gave last time: a subtree that was inactive while the screen changed
    // lays itself out again when it comes back.
    Rect lastParentRect_;
    Affine2 lastParentToScreen_;
    Rect rect_;
    Affine2 toScreen_;
    uint32_t layoutVersion_ = 0;
};

// The layout of one child inside a parent rectangle, as pure math (tests, tools).
struct RectLayout {
    Rect rect;           // relative to the pivot
    Vec2 pivotInParent;  // the pivot's position in the parent's units
};
RectLayout ComputeRectLayout(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                             Vec2 anchoredPosition, Vec2 sizeDelta);

}  // namespace engine::ui
