#pragma once
// An on-screen joystick: its base appears where the finger goes down and the knob follows the
// finger within `handlerRange` canvas units; the axes (-1..1 each) are the knob's offset over
// the range.
//
//   hold start   OnHoldStart (inputData, 0)          finger down
//   drag step    on-stationary chain (axes, 0)       every frame the finger moved
//   hold finish  OnHoldFinish (0, 0, 0)              finger up
//
// The control's node carries a RectTransform (the whole screen, in canvas units) and a
// transparent Image, its touch surface; `background` is a CanvasGroup on the base and `handler`
// the knob's node, a child of the base. Both are placed by their anchored positions from the
// centre of their parent. See BuildJoystick (InputControlBuild.h) for the game's joystick.

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "game/input/InputControl.h"
#include "game/input/PointerFeed.h"

namespace engine {
class Node;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace Zavo::InputSystem {

class Joystick : public InputControl, public engine::ui::PointerHandler {
public:
    // Authored.
    float handlerRange = 75;  // canvas units the knob may travel from the base's centre
    engine::Ref<engine::ui::CanvasGroup> background;  // the base: alpha and scale are animated
    engine::Ref<engine::Node> handler;                // the knob
    bool moveable = false;      // the base follows a finger pulling beyond the range
    bool showGraphics = false;  // base and knob are shown at all
    bool animated = false;      // showing and hiding fades and scales instead of switching
    float showDuration = 2;     // seconds of each show or hide animation, unscaled time
    engine::Ease showEase = engine::Ease::OutBack;
    engine::Ease hideEase = engine::Ease::InBack;
    float overShoot = 1.70158f;  // of both eases

    void Initialize() override;
    void SetInput(bool enabled) override;
    void SetJoystickVisibility(bool isVisible);

    void OnPointerDown(const engine::ui::PointerEvent& eventData) override;
    void OnDrag(const engine::ui::PointerEvent& eventData) override;
    void OnPointerUp(const engine::ui::PointerEvent& eventData) override;

    void OnUpdate() override;
    void OnDisabled() override;

    // Read-outs, in canvas units.
    engine::Vec2 StartPoint() const { return startPoint; }
    engine::Vec2 InputData() const { return inputData; }
    engine::Vec2 HandlerPoint() const { return handlerPoint; }
    engine::Vec2 BackgroundPosition() const { return backgroundPosition; }
    engine::Vec2 RectSize() const { return rectSize; }
    bool TakesInput() const { return feed.takesPresses(); }
    const engine::Sequence& JoystickSequence() const { return joystickSequence; }

    // The screen pixel's place in the control's rectangle: (0, 0) at its lower left, its size at
    // the upper right; a point off the screen is held to the screen's edge.
    engine::Vec2 ScreenPosToCanvasPos(engine::Vec2 position) const;

private:
    bool isAnimated() const { return showGraphics && animated; }
    void UpdateBackgroundPosition();
    void SetHandlerPosition(engine::Vec2 offset);
    void HideAtOnce();

    engine::Vec2 startPoint{};
    engine::Vec2 inputData{};
    engine::Vec2 handlerPoint{};
    engine::Vec2 backgroundPosition{};
    engine::Vec2 rectSize{};
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Image> inputArea;
    engine::Sequence joystickSequence;
    PointerFeed feed;
};

}  // namespace Zavo::InputSystem
