/*
 * Maps linear progress to eased progress for a chosen curve, and converts between curves and their
 * names. Evaluate settles both ends itself, so for ordinary numbers the formulas only see t
 * strictly between 0 and 1. The power, bounce and elastic families each share a helper, and their
 * in forms mirror their out forms: in(t) = 1 - out(1 - t). Back and elastic curves can leave the 0
 * to 1 range on the way, so users of the result must cope with that.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    // Each half is the power curve at half size. For n = 2, t = 0.25 gives 0.25 / 2 = 0.125 and t
    // = 0.75 gives 1 - 0.25 / 2 = 0.875; both halves meet at 0.5.
    return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2;
}

float OutBounce(float t) {
    // n is d squared, so the first arc reaches exactly 1 at t = 1 / d. The later arcs are the same
    // parabola, centred on their span and lifted to touch 1 at both ends: the second ends 0.5 / d
    // from its centre, giving 0.25 + 0.75 = 1. Changing one constant alone would make the curve
    // jump.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitudes below 1 cannot reach the ends with the sine phase shift, so they act as 1.
struct Elastic {
    float a, p, s;
    Elastic(const EaseParams& e, float defaultPeriod) {
        p = e.period > 0 ? e.period : defaultPeriod;
        if (e.amplitude < 1) {
            a = 1;
            s = p / 4;
        } else {
            a = e.amplitude;
            // asin needs 1 / a to be at most 1, hence the branch above. This shift makes Wave(0) =
            // a * sin(-asin(1 / a)) = -1, so the out curve 1 + Wave starts at 0; for a = 1 it
            // equals p / 4.
            s = p / kTwoPi * std::asin(1 / a);
        }
    }
    // The decaying wave of the out curve, offset from 1.
    float Wave(float t) const { return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p); }
};

}  // namespace

float Evaluate(Ease ease, float t, const EaseParams& e) {
    // Some formulas miss the ends slightly: OutExpo at 1 would give 1 - 2^-10, about 0.999.
    // Returning exact values lets an animation land precisely on its target.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Unset:
            // kDefaultEase must name a real curve; Unset there would recurse without end.
            return Evaluate(kDefaultEase, t, e);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return (1 - std::cos(t * 2 * kHalfPi)) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (1 + std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t))) / 2;
        case Ease::InBack: {
            const float s = e.overshoot;
            // A positive overshoot pulls the start below 0: with s = 1, t = 0.25 gives 0.03125 -
            // 0.0625 = -0.03125.
            return (s + 1) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            const float s = e.overshoot, u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float s = e.overshoot * 1.525f;
            const float u = 2 * t;
            // The halves join at u = 1 whatever s is: this one gives ((s + 1) - s) / 2 = 0.5, and
            // the other, with v = -1, gives (-1 + 2) / 2 = 0.5.
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            const float v = u - 2;
            return (v * v * ((s + 1) * v + s) + 2) / 2;
        }
        case Ease::InElastic:
            return -Elastic(e, 0.3f).Wave(1 - t);
        case Ease::OutElastic:
            return 1 + Elastic(e, 0.3f).Wave(t);
        case Ease::InOutElastic: {
            const Elastic el(e, 0.45f);
            const float u = 2 * t - 1;
            // u runs from -1 to 1. Since Wave(0) is -1, both halves come to 0.5 in the middle.
            return u < 0 ? -el.Wave(-u) / 2 : 1 + el.Wave(u) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only when ease matches no case, for example after a bad cast; the curve is then
    // linear.
    return t;
}

namespace {
constexpr const char* kNames[] = {
    "Unset",     "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",
    "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",
    "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",
    "OutExpo",   "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",
    "OutBack",   "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce",
    "OutBounce", "InOutBounce",
};
// This compares counts only. The names must be kept in enum order by hand, and InOutBounce must
// stay the last enumerator.
static_assert(std::size(kNames) == static_cast<size_t>(Ease::InOutBounce) + 1);
}  // namespace

const char* EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// Matching is exact and case-sensitive, and "Unset" is accepted too. On failure out keeps its old
// value.
bool ParseEase(const char* name, Ease& out) {
    if (!name) return false;
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (std::strcmp(name, kNames[i]) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
