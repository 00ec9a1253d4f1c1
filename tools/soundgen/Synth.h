#pragma once
// Small synthesis kit for the sound generator: a mono buffer at a fixed rate, oscillators,
// envelopes, deterministic noise and finishing steps (DC removal, edge fades, peak level).

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline size_t Frames(double seconds) {
    return size_t(seconds * kRate + 0.5);
}
inline double Seconds(size_t frame) {
    return double(frame) / kRate;
}

// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
double NoteHz(int midi);

// Deterministic white noise in -1..1, so every run writes identical files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next();

private:
    uint32_t state_;
};

// Attack with a raised-cosine rise, then exponential decay with time constant `decay`.
float AttackDecay(double t, double attack, double decay);

// Gentle sine-sum tone: harmonics[i] is the level of partial i + 1.
float Partials(double phase, std::initializer_list<float> harmonics);

// One-pole low-pass step; cutoff in hertz.
float OnePole(float& state, float input, double cutoff);

// Removes DC with a 20 Hz high-pass, fades the first and last `fade` seconds, and scales the
// peak to `peak`.
void Finish(Buffer& b, float peak, double fade = 0.004);
void Normalize(Buffer& b, float peak);

struct Stats {
    float peak = 0, rms = 0, mean = 0;
};
Stats Measure(const Buffer& b);

}  // namespace soundgen
