/*
 * Places a rectangle inside its parent's and turns screen points back into its units. The setters
 * only store a value and raise dirty_; nothing moves until Layout runs with the parent's rectangle
 * and transform, refreshes rect_ and toScreen_ and reports whether they changed. The screen
 * queries read those two cached results, so after a setter they answer for the old placement until
 * the next Layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine::ui {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}

// With parent {0, 0, 800, 600}, both anchors and the pivot at (0.5, 1), position (0, -40) and size
// delta (600, 120), the anchor box is the point (400, 600). The result is rect {-300, -120, 600,
// 120} with its pivot at (400, 560).
RectLayout ComputeRectLayout(const Rect& parentRect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                             Vec2 anchoredPosition, Vec2 sizeDelta) {
    const Vec2 minPos{parentRect.x + anchorMin.x * parentRect.width,
                      parentRect.y + anchorMin.y * parentRect.height};
    const Vec2 maxPos{parentRect.x + anchorMax.x * parentRect.width,
                      parentRect.y + anchorMax.y * parentRect.height};
    const Vec2 size{maxPos.x - minPos.x + sizeDelta.x, maxPos.y - minPos.y + sizeDelta.y};
    const Vec2 reference{minPos.x + (maxPos.x - minPos.x) * pivot.x,
                         minPos.y + (maxPos.y - minPos.y) * pivot.y};
    RectLayout out;
    // The pivot is the origin of the element's own units, which is why the scale and rotation in
    // Layout act around it.
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.pivotInParent = reference + anchoredPosition;
    return out;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    dirty_ = true;
}
void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    dirty_ = true;
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}
void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    dirty_ = true;
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    dirty_ = true;
}
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    dirty_ = true;
}

void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    // With a centred pivot, uneven margins shift the middle by half their difference. In a parent
    // 800 wide, left 30 and right 10 give width 760 and offset 10, so the element spans 30 to 790.
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
    SetSizeDelta({-(left + right), -(bottom + top)});
}

Rect RectTransform::screenRect() const {
    // Under rotation any corner can be the outermost, so all four are mapped.
    const Vec2 corners[4] = {toScreen_.Apply({rect_.x, rect_.y}),
                             toScreen_.Apply({rect_.xMax(), rect_.y}),
                             toScreen_.Apply({rect_.xMax(), rect_.yMax()}),
                             toScreen_.Apply({rect_.x, rect_.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    Affine2 inverse;
    if (!toScreen_.Invert(inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // The test runs in own units, so it stays exact for a rotated element, where screenRect would
    // be too large.
    return ScreenToLocal(screen, local) && rect_.Contains(local);
}

bool RectTransform::Layout(const Rect& parentRect, const Affine2& parentToScreen,
                           bool parentChanged) {
    const Node* n = node();
    const Vec3 scale = n->localScale();
    const float rotationZ = n->localEulerAngles().z;
    // Scale and rotation belong to the node and do not raise dirty_, so they are compared on each
    // call.
    if (!dirty_ && !parentChanged && scale == lastScale_ && rotationZ == lastRotationZ_ &&
        parentRect == lastParentRect_ && parentToScreen == lastParentToScreen_)
        return false;
    dirty_ = false;
    lastParentRect_ = parentRect;
    lastParentToScreen_ = parentToScreen;
    lastScale_ = scale;
    lastRotationZ_ = rotationZ;
    const RectLayout layout = ComputeRectLayout(parentRect, anchorMin_, anchorMax_, pivot_,
                                                anchoredPosition_, sizeDelta_);
    const Affine2 local = Affine2::TranslateRotateScale(
        layout.pivotInParent, rotationZ * kDegreesToRadians, {scale.x, scale.y});
    const Affine2 toScreen = parentToScreen * local;
    // Changed inputs can still give the same placement; the version then stays put and the caller
    // is told nothing moved.
    if (layout.rect == rect_ && toScreen == toScreen_) return false;
    rect_ = layout.rect;
    toScreen_ = toScreen;
    ++layoutVersion_;
    return true;
}

}  // namespace engine::ui
