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

bool LowpassFilter::open() const {
    return glideLeft_ == 0 && target_ >= 0.45f * float(sampleRate_);
}

void LowpassFilter::Process(float* stereo, size_t frames) {
    // Wide open, the filter would pass everything it can represent: the block goes through
    // untouched, and the filter starts from silence when it closes again.
    if (open()) {
        z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0;
        return;
    }
    // State in locals (the block cannot alias it), coefficients constant between refreshes.
    float z1l = z1_[0], z1r = z1_[1], z2l = z2_[0], z2r = z2_[1];
    size_t i = 0;
    while (i < frames) {
        size_t run = frames - i;
        if (glideLeft_ > 0) {
            if (refreshIn_ <= 1) {
                refreshIn_ = kRefreshFrames + 1;
                logCurrent_ = --glideLeft_ == 0 ? logTarget_ : logCurrent_ + logStep_;
                UpdateCoefficients();
            }
            // This run ends where the next refresh would fall.
            run = std::min(run, size_t(refreshIn_ - 1));
            refreshIn_ -= int(run);
        }
        const float b0 = b0_, b1 = b1_, b2 = b2_, a1 = a1_, a2 = a2_;
        float* f = stereo + 2 * i;
        for (size_t k = 0; k < run; ++k) {
            const float xl = f[2 * k], xr = f[2 * k + 1];
            const float yl = b0 * xl + z1l, yr = b0 * xr + z1r;
            z1l = b1 * xl - a1 * yl + z2l;
            z1r = b1 * xr - a1 * yr + z2r;
            z2l = b2 * xl - a2 * yl;
            z2r = b2 * xr - a2 * yr;
            f[2 * k] = yl;
            f[2 * k + 1] = yr;
        }
        i += run;
    }
    // Keep denormals out of the state once the input has gone quiet.
    z1_[0] = std::fabs(z1l) < 1e-20f ? 0 : z1l;
    z1_[1] = std::fabs(z1r) < 1e-20f ? 0 : z1r;
    z2_[0] = std::fabs(z2l) < 1e-20f ? 0 : z2l;
    z2_[1] = std::fabs(z2r) < 1e-20f ? 0 : z2r;
}

}  // namespace engine
