#pragma once
// Easing curves: map a tween's linear progress 0..1 to the eased progress.
//
//   float e = engine::Evaluate(engine::Ease::OutBack, t);              // overshoot 1.70158
//   float e = engine::Evaluate(engine::Ease::OutElastic, t, {.amplitude = 1, .period = 0.4f});
//
// Every curve maps 0 to exactly 0 and 1 to exactly 1. Back and elastic curves leave 0..1 in
// between. `Ease::Unset` (the zero value, what a fresh record holds) means kDefaultEase.

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets unless told otherwise: starts quickly, settles softly, never overshoots.
constexpr Ease kDefaultEase = Ease::OutQuad;

struct EaseParams {
    float overshoot = 1.70158f;  // back curves: how far they pull past the ends
    float amplitude = 1.0f;      // elastic curves: peak height (values below 1 act as 1)
    float period = 0.0f;         // elastic curves: oscillation period; 0 picks 0.3 (0.45 in-out)
};

float Evaluate(Ease ease, float t, const EaseParams& params = {});

// Name as written in code ("OutQuad"); for data files and messages.
const char* EaseName(Ease ease);
// Parses a name from EaseName; false if unknown.
bool ParseEase(const char* name, Ease& out);

}  // namespace engine
