/*
 * Reports finger movement as scaled steps rather than as an offset from the press point. OnUpdate
 * steps the feed, which calls the pointer methods here; each drag is measured from lastPosition,
 * which then moves up to the finger.
 */
#include "game/input/SwerveInput.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "game/events/EventRunner.h"

namespace Zavo::InputSystem {

using Zavo::Managers::Events::EventRunner;

void SwerveInput::Initialize() {
    inputArea = node()->GetComponent<engine::ui::Image>();
    if (!inputArea)
        engine::Log::Error("SwerveInput on node '" + node()->name() +
                           "' needs an Image as its touch surface; it takes no presses");
    feed.SetSurface(inputArea ? inputArea->rectTransform() : nullptr);
    // With a sensitivity of 2 and a screen 1000 pixels wide the factor becomes 0.002, so a 50
    // pixel step reports 0.1. The field itself is overwritten, so a second call would divide it
    // again.
    sensitivity /= static_cast<float>(engine::Screen::width());
}

void SwerveInput::SetInput(bool enabled) {
    feed.SetTakesPresses(enabled);
}

void SwerveInput::OnPointerDown(const engine::ui::PointerEvent& eventData) {
    lastPosition = {eventData.position.x, eventData.position.y, 0};
    axisArgs.x = 0;
    axisArgs.y = 0;
    EventRunner::HoldStart(&axisArgs);
}

void SwerveInput::OnDrag(const engine::ui::PointerEvent& eventData) {
    axisArgs.x = sensitivity * (eventData.position.x - lastPosition.x);
    axisArgs.y = sensitivity * (eventData.position.y - lastPosition.y);
    EventRunner::Stationary(&axisArgs);
    // Moved only after the step is computed; otherwise every difference would be 0.
    lastPosition = {eventData.position.x, eventData.position.y, 0};
}

void SwerveInput::OnPointerUp(const engine::ui::PointerEvent& eventData) {
    (void)eventData;
    axisArgs.x = 0;
    axisArgs.y = 0;
    EventRunner::HoldFinish(&axisArgs);
}

void SwerveInput::OnUpdate() {
    feed.Step(*this);
}

void SwerveInput::OnDisabled() {
    // No hold finish is raised for a press cut off here.
    feed.Drop();
}

}  // namespace Zavo::InputSystem
