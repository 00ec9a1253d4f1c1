#pragma once
// A button that punches its own node's scale when pressed, on unscaled time, so it also plays
// while the settings panel holds the game's time scale at 0. On a node with a push button it
// punches at every click; toggles and panels call OnClick themselves.
//
//   auto* button = node->AddComponent<engine::ui::Button>();
//   node->AddComponent<ZavoButton>()->SetPunch(0.1f, 0.3f, 6);
//   zavoButton->OnClick();   // a punch; one still running ends at rest first

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/ui/widgets/ClickBinding.h"

class ZavoButton : public engine::Component {
public:
    void OnClick();

    // Authoring: strength on all three scale axes, seconds, oscillations.
    void SetPunch(float punchStrength, float punchDuration, int punchVibrato);
    float punchStrength() const { return punch; }
    float punchDuration() const { return duration; }
    int punchVibrato() const { return vibrato; }
    bool punching() const { return punchTween.IsActive(); }

    void OnCreated() override { click.Bind(this, &ZavoButton::OnClick); }
    void OnStarted() override { click.Bind(this, &ZavoButton::OnClick); }

private:
    void Punch();

    float punch = 0.1f;
    float duration = 0.3f;
    int vibrato = 6;
    engine::Tween punchTween;
    ClickBinding click;
};
