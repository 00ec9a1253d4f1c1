#pragma once
// Decibels and linear gain. -80 dB and below is silence (gain exactly 0), so a switched-off group
// outputs true zeros rather than a faint signal.

#include <cmath>

namespace engine {

constexpr float kSilenceDecibels = -80.0f;

inline float DecibelsToGain(float db) {
    if (!(db > kSilenceDecibels)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, db / 20.0f);
}

inline float GainToDecibels(float gain) {
    if (!(gain > 0.0001f)) return kSilenceDecibels;
    return 20.0f * std::log10(gain);
}

}  // namespace engine
