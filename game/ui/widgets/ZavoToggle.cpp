/*
 * Keeps the switch state in value and copies it to the engine toggle and the images through
 * ShowState. A release flips the state, redraws, runs the callback and then punches the button, so
 * the callback already finds the new look in place.
 */
#include "game/ui/widgets/ZavoToggle.h"

#include <utility>

#include "engine/ui/Image.h"

void ZavoToggle::Setup(bool isEnabled, std::function<void(bool)> callback) {
    value = isEnabled;
    ShowState();
    MoveKnob(knobPosition(value));
    // Nothing above calls the callback, neither the old one nor the new.
    onValueChanged = std::move(callback);
}

void ZavoToggle::OnPointerDown(const engine::ui::PointerEvent& e) {
    Toggle::OnPointerDown(e);  // the pressed look only
}

void ZavoToggle::OnPointerUp(const engine::ui::PointerEvent& e) {
    // The base class handles the release even when the switch below is refused.
    Toggle::OnPointerUp(e);
    // A panel that began to hide between press and release no longer takes it.
    if (!IsInteractable()) return;
    value = !value;
    ShowState();
    MoveKnob(knobPosition(value));
    if (onValueChanged) {
        // Setup assigns onValueChanged, which would destroy the function while it runs; the local
        // copy keeps it alive.
        auto callback = onValueChanged;  // the callback may Setup this toggle again
        callback(value);
    }
    if (::ZavoButton* button = ZavoButton.Get()) button->OnClick();
}

void ZavoToggle::SetLooks(engine::ui::Image* iconImage, engine::ui::Image* background,
                          std::string activeIcon, engine::Color activeBackground,
                          std::string passiveIcon, engine::Color passiveBackground) {
    icon = iconImage;
    bgImage = background;
    activeSprite = std::move(activeIcon);
    activeColor = activeBackground;
    passiveSprite = std::move(passiveIcon);
    passiveColor = passiveBackground;
    // Redrawing at once lets the looks be set before or after Setup.
    ShowState();
}

void ZavoToggle::SetKnob(engine::Vec2 offPosition, engine::Vec2 onPosition, float duration,
                         engine::Ease knobEase) {
    disablePosition = offPosition;
    enabledPosition = onPosition;
    transitionDuration = duration;
    ease = knobEase;
}

void ZavoToggle::ShowState() {
    // Updates the engine toggle without raising its own change notification.
    SetIsOnWithoutNotify(value);
    if (engine::ui::Image* image = icon.Get())
        image->SetSprite(value ? activeSprite : passiveSprite);
    if (engine::ui::Image* image = bgImage.Get())
        image->SetColor(value ? activeColor : passiveColor);
}

void ZavoToggle::MoveKnob(engine::Vec2) {
    if (transition) transition.Kill(/*complete=*/false);
}
