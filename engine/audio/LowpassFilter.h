#pragma once
// Stereo two-pole low-pass (biquad) whose cut-off can move while it plays. The cut-off glides
// on a logarithmic scale and coefficients are refreshed every few samples, so sweeps driven at
// frame rate do not zipper.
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
    // Sound that is the same on both sides, filtered once for both. Only while sidesAgree():
    // the two sides' histories are equal (as any mono run leaves them).
    void ProcessMono(float* samples, size_t frames);
    bool sidesAgree() const;

    static constexpr size_t kChunkFrames = 256;

private:
    // Past samples of one side, newest first: x[0] is the input one sample back.
    struct History {
        float x[4] = {};
        float y[4] = {};
    };
    template <int Sides>
    void Run(float* const* io, size_t frames);
    // The biquad as written, one sample at a time.
    template <int Sides>
    void Direct(float* const* io, size_t frames);
    // The same filter two samples at a stride (at most kChunkFrames), so its feedback forms two
    // independent chains per side and the feed-forward part is vector code.
    template <int Sides>
    void TwoAhead(float* const* io, size_t frames);
    void ClearHistory();
    void UpdateCoefficients();
    float Clamp(float hz) const;

    int sampleRate_ = 44100;
    float q_ = 0.7071f;
    float target_ = 22000;
    float logCurrent_ = 0, logTarget_ = 0, logStep_ = 0;
    int glideLeft_ = 0;  // refresh intervals until the glide ends
    int refreshIn_ = 0;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    // The two-ahead form: y[n] = h * x[n..n-4] - c2 y[n-2] - c4 y[n-4], exact once the last two
    // outputs came from the current coefficients (`direct_` samples to go after a refresh).
    float h_[5] = {1, 0, 0, 0, 0};
    float c2_ = 0, c4_ = 0;
    int direct_ = 2;
    History sides_[2];
};

}  // namespace engine
