#pragma once
// The common part of buttons, toggles and sliders: interactable or not, and a look for each
// state, applied as a tint of the target graphic (normal, pressed, disabled). A widget is
// disabled when its own flag is off or a canvas group above it is not interactable.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

struct SelectableColors {
    Color normal = Color::White();
    Color pressed = {0.82f, 0.82f, 0.86f, 1};
    Color disabled = {0.62f, 0.62f, 0.66f, 0.6f};
};

class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    Graphic* targetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const SelectableColors& colors() const { return colors_; }
    void SetColors(const SelectableColors& colors);

    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;  // follows group changes with the look

protected:
    void ApplyLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool shownInteractable_ = true;
    Ref<Graphic> target_;
    SelectableColors colors_;
};

}  // namespace engine::ui
