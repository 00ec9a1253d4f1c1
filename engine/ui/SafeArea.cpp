/*
 * Holds one set of screen insets shared by the whole program and fits nodes to the rectangle they
 * leave. A fitter compares insets and screen size with those it last used, and touches its
 * RectTransform only when they differ.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::SetInsets(SafeAreaInsets insets) {
    insets_ = {std::max(0.0f, insets.left), std::max(0.0f, insets.top),
               std::max(0.0f, insets.right), std::max(0.0f, insets.bottom)};
}

Rect SafeArea::ScreenRect(int screenWidth, int screenHeight) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // y grows upwards: on a 2000 pixel high screen, bottom 102 and top 132 give y0 = 102 and y1 =
    // 1868.
    float x0 = std::min(insets_.left, w), x1 = std::max(x0, w - insets_.right);
    float y0 = std::min(insets_.bottom, h), y1 = std::max(y0, h - insets_.top);
    if (insets_.left + insets_.right > w) x0 = x1 = w * 0.5f;
    if (insets_.top + insets_.bottom > h) y0 = y1 = h * 0.5f;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SafeAreaFitter::Fit() {
    const int w = Screen::width(), h = Screen::height();
    const SafeAreaInsets now = SafeArea::insets();
    if (now == fitted_ && w == width_ && h == height_) return;
    auto* rt = node()->GetComponent<RectTransform>();
    if (!rt) return;
    // Recorded only once a RectTransform is found, so a node without one is tried again next time.
    fitted_ = now;
    width_ = w;
    height_ = h;
    const Rect safe = SafeArea::ScreenRect(w, h);
    rt->SetAnchors({safe.x / w, safe.y / h}, {safe.xMax() / w, safe.yMax() / h});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, 0});
}

}  // namespace engine::ui
