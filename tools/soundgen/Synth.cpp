/*
 * Supplies the building blocks of a sound: steps called once per sample, of which the noise and
 * the low-pass carry state between calls, and passes over a whole buffer that finish or measure
 * it.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Twelve notes double the pitch: note 81 gives 440 * 2 = 880 Hz.
double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A xorshift step never turns a non-zero state into zero, where it would stay stuck, which is why
// the constructor replaces seed 0.
float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_) / 2147483648.0f - 1.0f;
}

float AttackDecay(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return float(0.5 - 0.5 * std::cos(kPi * t / attack));
    return float(std::exp(-(t - attack) / decay));
}

// A list, not a vector: called for every sample, it must not allocate.
float Partials(double phase, std::initializer_list<float> harmonics) {
    float v = 0;
    double n = 1;
    for (float h : harmonics) v += h * float(std::sin(phase * n++));
    return v;
}

float OnePole(float& state, float input, double cutoff) {
    const float k = float(1.0 - std::exp(-2.0 * kPi * cutoff / kRate));
    state += k * (input - state);
    return state;
}

void Normalize(Buffer& b, float peak) {
    float top = 0;
    for (float v : b) top = std::max(top, std::fabs(v));
    // A silent or empty buffer stays as it is, since there is no peak to divide by.
    if (top <= 0) return;
    const float g = peak / top;
    for (float& v : b) v *= g;
}

void Finish(Buffer& b, float peak, double fade) {
    // DC blocker: y = x - x1 + r * y1.
    const float r = float(std::exp(-2.0 * kPi * 20.0 / kRate));
    float x1 = 0, y1 = 0;
    for (float& v : b) {
        const float y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
    // Capped at half the buffer so that in a short sound the two fades meet but don't overlap.
    const size_t n = std::min(b.size() / 2, Frames(fade));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(0.5 - 0.5 * std::cos(kPi * double(i) / double(n)));
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
    // Scaled last, because the filter and the fades both change the peak.
    Normalize(b, peak);
}

Stats Measure(const Buffer& b) {
    Stats s;
    double sum = 0, sq = 0;
    for (float v : b) {
        s.peak = std::max(s.peak, std::fabs(v));
        sum += v;
        sq += double(v) * v;
    }
    if (!b.empty()) {
        s.mean = float(sum / double(b.size()));
        s.rms = float(std::sqrt(sq / double(b.size())));
    }
    return s;
}

}  // namespace soundgen
