/*
 * Turns the presses that the feed delivers into joystick axes and hold events. OnUpdate steps the
 * feed, which calls back OnPointerDown, OnDrag and OnPointerUp on this object. The down fixes
 * startPoint, each drag measures the finger against it, and the up zeroes the axes. Initialize has
 * to run first, since it finds the rectangle used for conversion and gives the feed its surface.
 * The visibility methods touch only the graphics, so the events flow the same with showGraphics
 * off.
 */
#include "game/input/Joystick.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/events/EventRunner.h"

namespace Zavo::InputSystem {

using Zavo::Managers::Events::EventRunner;
using Zavo::Managers::Events::Vector3Args;

namespace {

engine::Vec2 SizeOf(const engine::ui::RectTransform* rect) {
    return rect ? engine::Vec2{rect->rect().width, rect->rect().height} : engine::Vec2{};
}

// Clamping holds a pixel beyond the screen to its edge: 2000 on a 1600 pixel screen gives 1, not
// 1.25. A screen size of 0 gives 0 instead of a division by zero.
float Fraction(float position, int screenSize) {
    return screenSize > 0 ? std::clamp(position / static_cast<float>(screenSize), 0.0f, 1.0f) : 0;
}

}  // namespace

void Joystick::Initialize() {
    const std::string where = "Joystick on node '" + node()->name() + "'";
    if (!background || !handler)
        engine::Log::Error(where + " has no " +
                           (background ? "knob (handler)" : "base (background)") +
                           "; it is not shown");
    if (!(handlerRange > 0)) {
        char range[32];
        std::snprintf(range, sizeof range, "%g", handlerRange);
        engine::Log::Error(where + ": handlerRange must be above 0, got " + range +
                           "; the axes stay at 0");
    }
    // With showGraphics off, both SetJoystickVisibility and HideAtOnce return early, so the base
    // has to be made invisible here.
    if (engine::ui::CanvasGroup* base = background.Get(); base && !showGraphics) base->SetAlpha(0);
    HideAtOnce();
    rectTransform = node()->GetComponent<engine::ui::RectTransform>();
    inputArea = node()->GetComponent<engine::ui::Image>();
    if (!rectTransform || !inputArea)
        engine::Log::Error(where +
                           " needs a RectTransform and an Image as its touch surface; it "
                           "takes no presses");
    rectSize = SizeOf(rectTransform.Get());
    feed.SetSurface(inputArea ? inputArea->rectTransform() : nullptr);
}

// Turning input off hides the graphics at once or by animation, but a press already taken goes on
// raising drag events and its hold finish.
void Joystick::SetInput(bool enabled) {
    feed.SetTakesPresses(enabled);
    if (!enabled) SetJoystickVisibility(false);
}

void Joystick::SetJoystickVisibility(bool isVisible) {
    engine::ui::CanvasGroup* base = background.Get();
    if (!showGraphics || !base) return;
    if (!animated) {
        base->node()->SetActive(isVisible);
        return;
    }
    // The previous show or hide is ended first; otherwise a quick tap would leave two sequences
    // driving the same alpha and scale.
    joystickSequence.Kill(false);
    engine::Tween fade = engine::Tween::Fade(base, isVisible ? 1.0f : 0.0f, showDuration);
    engine::Tween scale = engine::Tween::Scale(
        base->node(), isVisible ? engine::Vec3::One() : engine::Vec3::Zero(), showDuration);
    scale.SetEase(isVisible ? showEase : hideEase, overShoot);
    joystickSequence = engine::Sequence::Create();
    joystickSequence.Append(fade).Join(scale);
    joystickSequence.SetTimeMode(engine::TimeMode::Unscaled);
}

// Goes through a fraction of the screen, so canvas units and pixels may differ in scale: pixel x
// 400 on a 1600 pixel wide screen is 0.25, which in an 800 unit wide rectangle gives 200.
engine::Vec2 Joystick::ScreenPosToCanvasPos(engine::Vec2 position) const {
    const engine::Vec2 size = SizeOf(rectTransform.Get());
    return {size.x * Fraction(position.x, engine::Screen::width()),
            size.y * Fraction(position.y, engine::Screen::height())};
}

void Joystick::UpdateBackgroundPosition() {
    // startPoint counts from the lower left corner, while the anchored position counts from the
    // centre, hence the half size taken off: in an 800 by 600 rectangle, (200, 300) becomes (-200,
    // 0).
    backgroundPosition = startPoint - rectSize * 0.5f;
    if (engine::ui::CanvasGroup* base = background.Get())
        if (auto* rect = base->node()->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition(backgroundPosition);
}

void Joystick::SetHandlerPosition(engine::Vec2 offset) {
    if (engine::Node* knob = handler.Get())
        if (auto* rect = knob->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition(offset);
}

void Joystick::OnPointerDown(const engine::ui::PointerEvent& eventData) {
    // The size as laid out now: at start-up the canvas has not been laid out yet, and a window
    // may have been resized since.
    rectSize = SizeOf(rectTransform.Get());
    startPoint = ScreenPosToCanvasPos(eventData.position);
    // The base is placed and the knob centred before showing, so neither appears at the spot of
    // the previous hold.
    UpdateBackgroundPosition();
    SetHandlerPosition({0, 0});
    SetJoystickVisibility(true);
    Vector3Args args(inputData.x, inputData.y, 0);
    EventRunner::HoldStart(&args);
}

// With a range of 75, a start at (100, 100) and the finger at (250, 100), the distance is 150, so
// the offset shrinks from (150, 0) to (75, 0) and the axes are (1, 0). If moveable, the start then
// moves to (175, 100), which makes a pull back to the left register at once.
void Joystick::OnDrag(const engine::ui::PointerEvent& eventData) {
    handlerPoint = ScreenPosToCanvasPos(eventData.position);
    engine::Vec2 offset = handlerPoint - startPoint;
    const float distance = offset.Length();
    // A strict comparison of squares lets only a distance above 0 into the division, even when the
    // range is 0.
    if (distance * distance > handlerRange * handlerRange)
        offset = offset * (std::max(handlerRange, 0.0f) / distance);
    if (moveable && distance > handlerRange) {
        startPoint = handlerPoint - offset;  // the base is pulled along, the finger on its rim
        UpdateBackgroundPosition();
    }
    SetHandlerPosition(offset);
    // A range of 0 or less reports zero axes rather than dividing by it.
    inputData = handlerRange > 0 ? offset / handlerRange : engine::Vec2{};
    Vector3Args args(inputData.x, inputData.y, 0);
    EventRunner::Stationary(&args);
}

void Joystick::OnPointerUp(const engine::ui::PointerEvent& eventData) {
    (void)eventData;
    SetJoystickVisibility(false);
    // Zeroed so that the next hold start, which sends inputData before any drag, does not report
    // the last drag of this hold.
    inputData = {0, 0};
    Vector3Args args(0, 0, 0);
    EventRunner::HoldFinish(&args);
}

void Joystick::OnUpdate() {
    feed.Step(*this);
}

void Joystick::OnDisabled() {
    // A press cut off without its release: the axes stay as they were (the next hold start
    // reports them), but the base does not linger on screen.
    if (!feed.pressing()) return;
    // Dropping the press raises no hold finish, and the feed is then ready to take a new press
    // once updates resume.
    feed.Drop();
    HideAtOnce();
}

// Hidden as a finished hide leaves it, so the next show starts from nothing.
void Joystick::HideAtOnce() {
    engine::ui::CanvasGroup* base = background.Get();
    if (!showGraphics || !base) return;
    joystickSequence.Kill(false);
    // Both branches must mirror what SetJoystickVisibility changes: alpha and scale when animated,
    // the active flag otherwise. Mixing them would leave a base that the next show does not bring
    // back.
    if (animated) {
        base->SetAlpha(0);
        base->node()->SetLocalScale({0, 0, 0});
    } else {
        base->node()->SetActive(false);
    }
}

}  // namespace Zavo::InputSystem
