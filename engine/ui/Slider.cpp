/*
 * Maps a pointer position to a value and the value to anchors. Presses and drags go through
 * SetFromScreen to SetValue, which notifies listeners only if the cleaned value differs from the
 * current one.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Slider::SetRange(float min, float max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    SetValue(value_);
    // SetValue returns early when the value still fits, yet its fraction may have moved: 5 in
    // 0..10 sits at 0.5, in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }

float Slider::Clean(float value) const {
    value = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float clean = Clean(value);
    if (clean == value_) return;
    SetValueWithoutNotify(clean);
    // The count is fixed up front, so a listener added during a callback waits for the next
    // change. Each one is called through a copy because such an addition can reallocate the
    // vector.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        auto listener = listeners_[i];
        listener(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clean(value);
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) { SetFromScreen(e.position); }

void Slider::SetFromScreen(Vec2 screen) {
    const auto* rt = node()->GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenToLocal(screen, local) || rt->rect().width <= 0) return;
    // rect().x is the left edge relative to the pivot: with x = -100 and width 200, local.x = 50
    // gives 0.75.
    const float t = std::clamp((local.x - rt->rect().x) / rt->rect().width, 0.0f, 1.0f);
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fill_.Get()) {
        fill->SetAnchors({0, 0}, {t, 1});
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* handle = handle_.Get()) {
        handle->SetAnchors({t, 0}, {t, 1});
        handle->SetAnchoredPosition({0, 0});
    }
}

}  // namespace engine::ui
