#pragma once
// A two-state switch: each release of a press on it flips it, shows the icon and background of
// the new state, calls the callback given to Setup and punches its ZavoButton. It is an engine
// toggle underneath, so tools and scripts see its state.
//
//   auto* sound = node->AddComponent<ZavoToggle>();
//   sound->SetLooks(icon, background, "sound_on", UiTheme::kGo, "sound_off", UiTheme::kMuted);
//   sound->SetPunchButton(node->AddComponent<ZavoButton>());
//   sound->Setup(settings.soundOn, [](bool on) { settings.SetSound(on); });   // no callback yet
//
// The knob's positions, time and ease are kept as configuration; the switch does not move a
// knob (a running knob transition is only stopped).

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toggle.h"
#include "game/ui/widgets/ZavoButton.h"

namespace engine::ui {
class Image;
}

class ZavoToggle : public engine::ui::Toggle {
public:
    bool value = false;

    // Sets the state without calling anything and keeps the callback for later switches.
    void Setup(bool isEnabled, std::function<void(bool)> onValueChanged);

    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    // Switches the toggle (also when the release lies off it, as long as it is interactable).
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
    // The switch happens on the release; a click adds nothing.
    void OnPointerClick(const engine::ui::PointerEvent&) override {}

    // Authoring.
    void SetLooks(engine::ui::Image* iconImage, engine::ui::Image* background,
                  std::string activeIcon, engine::Color activeBackground, std::string passiveIcon,
                  engine::Color passiveBackground);
    void SetKnob(engine::Vec2 offPosition, engine::Vec2 onPosition, float duration,
                 engine::Ease knobEase);
    void SetPunchButton(::ZavoButton* button) { ZavoButton = button; }

    engine::Vec2 knobPosition(bool on) const { return on ? enabledPosition : disablePosition; }
    float knobTransitionDuration() const { return transitionDuration; }
    engine::Ease knobEase() const { return ease; }

private:
    void ShowState();
    void MoveKnob(engine::Vec2 position);

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Image> bgImage;
    std::string activeSprite;
    engine::Color activeColor = engine::Color::White();
    std::string passiveSprite;
    engine::Color passiveColor = engine::Color::White();
    engine::Vec2 disablePosition;
    engine::Vec2 enabledPosition;
    float transitionDuration = 0.4f;
    engine::Ease ease = engine::Ease::InOutBack;
    std::function<void(bool)> onValueChanged;
    engine::Ref<::ZavoButton> ZavoButton;
    engine::Tween transition;
};
