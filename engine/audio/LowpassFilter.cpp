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
    x1_[0] = x1_[1] = x2_[0] = x2_[1] = y1_[0] = y1_[1] = y2_[0] = y2_[1] = 0;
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

bool LowpassFilter::quiet() const {
    return glideLeft_ == 0 && x1_[0] == 0 && x1_[1] == 0 && x2_[0] == 0 && x2_[1] == 0 &&
           y1_[0] == 0 && y1_[1] == 0 && y2_[0] == 0 && y2_[1] == 0;
}

void LowpassFilter::Process(float* stereo, size_t frames) {
    Run<2>(stereo, stereo + 1, frames);
}

void LowpassFilter::Process(float* left, float* right, size_t frames) {
    Run<1>(left, right, frames);
}

template <size_t Stride>
void LowpassFilter::Run(float* left, float* right, size_t frames) {
    // Wide open, the filter would pass everything it can represent: the block goes through
    // untouched, and the filter starts from silence when it closes again.
    if (open()) {
        x1_[0] = x1_[1] = x2_[0] = x2_[1] = y1_[0] = y1_[1] = y2_[0] = y2_[1] = 0;
        return;
    }
    // State in locals (the block cannot alias it), coefficients constant between refreshes.
    float xl1 = x1_[0], xr1 = x1_[1], xl2 = x2_[0], xr2 = x2_[1];
    float yl1 = y1_[0], yr1 = y1_[1], yl2 = y2_[0], yr2 = y2_[1];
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
        float* l = left + Stride * i;
        float* r = right + Stride * i;
        // Direct form I keeps the feedback path to one multiply and one subtract per sample
        // (the older output's term is ready a sample early), and both sides run side by side.
        for (size_t k = 0; k < run; ++k) {
            const float xl = l[Stride * k], xr = r[Stride * k];
            const float yl = (b0 * xl + b1 * xl1 + b2 * xl2 - a2 * yl2) - a1 * yl1;
            const float yr = (b0 * xr + b1 * xr1 + b2 * xr2 - a2 * yr2) - a1 * yr1;
            xl2 = xl1;
            xl1 = xl;
            xr2 = xr1;
            xr1 = xr;
            yl2 = yl1;
            yl1 = yl;
            yr2 = yr1;
            yr1 = yr;
            l[Stride * k] = yl;
            r[Stride * k] = yr;
        }
        i += run;
    }
    // Keep denormals out of the state once the input has gone quiet.
    const auto flush = [](float v) { return std::fabs(v) < 1e-20f ? 0.0f : v; };
    x1_[0] = flush(xl1);
    x1_[1] = flush(xr1);
    x2_[0] = flush(xl2);
    x2_[1] = flush(xr2);
    y1_[0] = flush(yl1);
    y1_[1] = flush(yr1);
    y2_[0] = flush(yl2);
    y2_[1] = flush(yr2);
}

}  // namespace engine
