#pragma once
// The swerve control: reports how far the finger moved since the previous drag step, scaled so
// that a drag across the whole screen width adds up to the authored `sensitivity`.
//
//   hold start   OnHoldStart (0, 0, 0)               finger down
//   drag step    on-stationary chain (dx, dy, 0)     every frame the finger moved
//   hold finish  OnHoldFinish (0, 0, 0)              finger up
//
// Every notification carries the same payload object (axisArgs), so a subscriber that keeps it
// sees it change. The control's node carries a RectTransform and a transparent Image, its touch
// surface.

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerEvents.h"
#include "game/events/EventArgs.h"
#include "game/input/InputControl.h"
#include "game/input/PointerFeed.h"

namespace engine::ui {
class Image;
}

namespace Zavo::InputSystem {

class SwerveInput : public InputControl, public engine::ui::PointerHandler {
public:
    // Authored gain; Initialize divides it by the screen width in pixels.
    float sensitivity = 1;

    void Initialize() override;
    void SetInput(bool enabled) override;

    void OnPointerDown(const engine::ui::PointerEvent& eventData) override;
    void OnDrag(const engine::ui::PointerEvent& eventData) override;
    void OnPointerUp(const engine::ui::PointerEvent& eventData) override;

    void OnUpdate() override;
    void OnDisabled() override;

    engine::Vec3 LastPosition() const { return lastPosition; }
    const Zavo::Managers::Events::Vector3Args& AxisArgs() const { return axisArgs; }
    bool TakesInput() const { return feed.takesPresses(); }

private:
    engine::Vec3 lastPosition{};
    Zavo::Managers::Events::Vector3Args axisArgs;
    engine::Ref<engine::ui::Image> inputArea;
    PointerFeed feed;
};

}  // namespace Zavo::InputSystem
