#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle, set by
// pressing or dragging along the slider's own rectangle (left to right).
//
//   auto* volume = node->AddComponent<engine::ui::Slider>();
//   volume->SetFillRect(fillNode->GetComponent<engine::ui::RectTransform>());
//   volume->SetHandleRect(handleNode->GetComponent<engine::ui::RectTransform>());
//   volume->SetRange(0, 1);  volume->SetValue(0.3f);
//   volume->AddListener([](float v) { ... });
//
// The fill's anchors span 0 to the normalised value; the handle's anchors sit on it, so both
// follow any size the slider is laid out at.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    float normalizedValue() const;
    // Clamped (and rounded for whole numbers); the listeners run when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Clean(float value) const;
    void SetFromScreen(Vec2 screen);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_, handle_;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine::ui
