#pragma once
// Stereo two-pole low-pass (biquad, transposed direct form II) whose cut-off can move while it
// plays. The cut-off glides on a logarithmic scale and coefficients are refreshed every few
// samples, so sweeps driven at frame rate do not zipper.
//
//   LowpassFilter f;  f.Prepare(44100, 0.7071f, 22000);
//   f.SetCutoff(100);          // glides there over ~30 ms
//   f.Process(stereo, frames); // in place, interleaved L R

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
    void Process(float* stereo, size_t frames);

private:
    void UpdateCoefficients();
    float Clamp(float hz) const;

    int sampleRate_ = 44100;
    float q_ = 0.7071f;
    float target_ = 22000;
    float logCurrent_ = 0, logTarget_ = 0, logStep_ = 0;
    int glideLeft_ = 0;  // refresh intervals until the glide ends
    int refreshIn_ = 0;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_[2] = {}, z2_[2] = {};
};

}  // namespace engine
