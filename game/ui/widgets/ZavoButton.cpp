#include "game/ui/widgets/ZavoButton.h"

#include "engine/core/Time.h"

void ZavoButton::OnClick() {
    Punch();
}

void ZavoButton::SetPunch(float punchStrength, float punchDuration, int punchVibrato) {
    punch = punchStrength;
    duration = punchDuration;
    vibrato = punchVibrato;
}

void ZavoButton::Punch() {
    // Completing the old punch puts the node back at rest, so the new one springs around the
    // resting scale and quick presses never leave the button scaled.
    if (punchTween) punchTween.Kill(/*complete=*/true);
    punchTween = engine::Tween::PunchScale(node(), {punch, punch, punch}, duration, vibrato, 1)
                     .SetTimeMode(engine::TimeMode::Unscaled);
}
