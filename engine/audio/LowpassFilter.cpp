#include "engine/audio/LowpassFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kRefreshFrames = 16;
constexpr float kGlideSeconds = 0.03f;
}  // namespace

float LowpassFilter::Clamp(float hz) const {
    if (!std::isfinite(hz)) hz = 10.0f;
    return std::clamp(hz, 10.0f, 0.45f * float(sampleRate_));
}

void LowpassFilter::Prepare(int sampleRate, float q, float cutoffHz) {
    sampleRate_ = sampleRate;
    q_ = std::max(q, 0.1f);
    target_ = Clamp(cutoffHz);
    logCurrent_ = logTarget_ = std::log2(target_);
    glideLeft_ = 0;
    refreshIn_ = 0;
    z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0;
    UpdateCoefficients();
}

void LowpassFilter::SetCutoff(float hz) {
    target_ = Clamp(hz);
    logTarget_ = std::log2(target_);
    const int intervals =
        std::max(1, int(kGlideSeconds * float(sampleRate_) / float(kRefreshFrames)));
    logStep_ = (logTarget_ - logCurrent_) / float(intervals);
    glideLeft_ = intervals;
}

void LowpassFilter::Snap() {
    logCurrent_ = logTarget_;
    glideLeft_ = 0;
    UpdateCoefficients();
}

float LowpassFilter::currentCutoff() const {
    return std::exp2(logCurrent_);
}

void LowpassFilter::UpdateCoefficients() {
    const float w = 2.0f * kPi * std::exp2(logCurrent_) / float(sampleRate_);
    const float cosw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q_);
    const float a0 = 1.0f + alpha;
    b1_ = (1.0f - cosw) / a0;
    b0_ = b2_ = b1_ * 0.5f;
    a1_ = -2.0f * cosw / a0;
    a2_ = (1.0f - alpha) / a0;
}

void LowpassFilter::Process(float* stereo, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        if (glideLeft_ > 0 && --refreshIn_ <= 0) {
            refreshIn_ = kRefreshFrames;
            logCurrent_ = --glideLeft_ == 0 ? logTarget_ : logCurrent_ + logStep_;
            UpdateCoefficients();
        }
        for (int c = 0; c < 2; ++c) {
            const float x = stereo[2 * i + c];
            const float y = b0_ * x + z1_[c];
            z1_[c] = b1_ * x - a1_ * y + z2_[c];
            z2_[c] = b2_ * x - a2_ * y;
            stereo[2 * i + c] = y;
        }
    }
    // Keep denormals out of the state once the input has gone quiet.
    for (int c = 0; c < 2; ++c) {
        if (std::fabs(z1_[c]) < 1e-20f) z1_[c] = 0;
        if (std::fabs(z2_[c]) < 1e-20f) z2_[c] = 0;
    }
}

}  // namespace engine
