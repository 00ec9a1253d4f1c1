#pragma once
// Stereo two-pole low-pass (biquad, direct form I) whose cut-off can move while it plays. The
// cut-off glides on a logarithmic scale and coefficients are refreshed every few samples, so
// sweeps driven at frame rate do not zipper.
//
//   LowpassFilter f;  f.Prepare(44100, 0.7071f, 22000);
//   f.SetCutoff(100);                 // glides there over ~30 ms
//   f.Process(stereo, frames);        // in place, interleaved L R
//   f.Process(left, right, frames);   // in place, one array per side (the mixer's buses)
//
// The output depends only on the input, never on how it is cut into blocks.

#include <cstddef>

namespace engine {

class LowpassFilter {
public:
    void Prepare(int sampleRate, float q, float cutoffHz);
    void SetCutoff(float hz);
    // Jumps to the target cut-off without gliding.
    void Snap();
    float cutoff() const { return target_; }
    float currentCutoff() const;
    // At its highest cut-off and not gliding: Process leaves the sound untouched and costs nothing.
    bool open() const;
    // Not gliding and holding no echo of past input: silence in gives exact silence out.
    bool quiet() const;
    void Process(float* stereo, size_t frames);
    void Process(float* left, float* right, size_t frames);

private:
    template <size_t Stride>
    void Run(float* left, float* right, size_t frames);
    void UpdateCoefficients();
    float Clamp(float hz) const;

    int sampleRate_ = 44100;
    float q_ = 0.7071f;
    float target_ = 22000;
    float logCurrent_ = 0, logTarget_ = 0, logStep_ = 0;
    int glideLeft_ = 0;  // refresh intervals until the glide ends
    int refreshIn_ = 0;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    // Per side (L, R): the last two inputs and outputs.
    float x1_[2] = {}, x2_[2] = {}, y1_[2] = {}, y2_[2] = {};
};

}  // namespace engine
