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
    ClearHistory();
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
    // Multiplying the transfer function above and below by (1 - a1 z^-1 + a2 z^-2) leaves only
    // even powers of z^-1 in the feedback; its extra poles mirror the real ones, as stable.
    h_[0] = b0_;
    h_[1] = b1_ - a1_ * b0_;
    h_[2] = b2_ - a1_ * b1_ + a2_ * b0_;
    h_[3] = a2_ * b1_ - a1_ * b2_;
    h_[4] = a2_ * b2_;
    c2_ = 2.0f * a2_ - a1_ * a1_;
    c4_ = a2_ * a2_;
    direct_ = 2;
}

void LowpassFilter::ClearHistory() {
    sides_[0] = sides_[1] = History{};
}

bool LowpassFilter::open() const {
    return glideLeft_ == 0 && target_ >= 0.45f * float(sampleRate_);
}

bool LowpassFilter::quiet() const {
    for (const History& h : sides_)
        for (int i = 0; i < 4; ++i)
            if (h.x[i] != 0 || h.y[i] != 0) return false;
    return glideLeft_ == 0;
}

void LowpassFilter::Process(float* stereo, size_t frames) {
    float left[kChunkFrames], right[kChunkFrames];
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(kChunkFrames, frames - done);
        float* lr = stereo + 2 * done;
        for (size_t k = 0; k < n; ++k) left[k] = lr[2 * k], right[k] = lr[2 * k + 1];
        Process(left, right, n);
        for (size_t k = 0; k < n; ++k) lr[2 * k] = left[k], lr[2 * k + 1] = right[k];
        done += n;
    }
}

void LowpassFilter::Process(float* left, float* right, size_t frames) {
    // Wide open, the filter would pass everything it can represent: the block goes through
    // untouched, and the filter starts from silence when it closes again.
    if (open()) {
        ClearHistory();
        return;
    }
    size_t i = 0;
    while (i < frames) {
        size_t run = std::min(frames - i, kChunkFrames);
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
        const size_t direct = std::min(run, size_t(direct_));
        Direct(left + i, right + i, direct);
        direct_ -= int(direct);
        TwoAhead(left + i + direct, right + i + direct, run - direct);
        i += run;
    }
    // Keep denormals out of the state once the input has gone quiet.
    for (History& h : sides_) {
        for (int k = 0; k < 4; ++k) {
            if (std::fabs(h.x[k]) < 1e-20f) h.x[k] = 0;
            if (std::fabs(h.y[k]) < 1e-20f) h.y[k] = 0;
        }
    }
}

void LowpassFilter::Direct(float* left, float* right, size_t frames) {
    const float b0 = b0_, b1 = b1_, b2 = b2_, a1 = a1_, a2 = a2_;
    float* sides[2] = {left, right};
    for (int s = 0; s < 2; ++s) {
        History& h = sides_[s];
        float* io = sides[s];
        for (size_t k = 0; k < frames; ++k) {
            const float x = io[k];
            const float y = (b0 * x + b1 * h.x[0] + b2 * h.x[1] - a2 * h.y[1]) - a1 * h.y[0];
            h.x[3] = h.x[2], h.x[2] = h.x[1], h.x[1] = h.x[0], h.x[0] = x;
            h.y[3] = h.y[2], h.y[2] = h.y[1], h.y[1] = h.y[0], h.y[0] = y;
            io[k] = y;
        }
    }
}

void LowpassFilter::TwoAhead(float* left, float* right, size_t frames) {
    if (frames == 0) return;
    const float h0 = h_[0], h1 = h_[1], h2 = h_[2], h3 = h_[3], h4 = h_[4];
    // The feed-forward part for both sides, over the inputs with their four predecessors.
    float in[2][4 + kChunkFrames];
    float ff[2][kChunkFrames];
    float* sides[2] = {left, right};
    for (int s = 0; s < 2; ++s) {
        History& h = sides_[s];
        float* x = in[s];
        x[0] = h.x[3], x[1] = h.x[2], x[2] = h.x[1], x[3] = h.x[0];
        std::copy_n(sides[s], frames, x + 4);
        float* v = ff[s];
        for (size_t k = 0; k < frames; ++k)
            v[k] = h0 * x[k + 4] + h1 * x[k + 3] + h2 * x[k + 2] + h3 * x[k + 1] + h4 * x[k];
        for (int k = 0; k < 4; ++k) h.x[k] = x[frames + 3 - k];
    }
    // The feedback: each output leans on the ones two and four back, so the even and the odd
    // samples of both sides make four chains that run side by side.
    const float c2 = c2_, c4 = c4_;
    const float* vl = ff[0];
    const float* vr = ff[1];
    History& hl = sides_[0];
    History& hr = sides_[1];
    // Newest first: l1 is one sample back, l4 four.
    float l1 = hl.y[0], l2 = hl.y[1], l3 = hl.y[2], l4 = hl.y[3];
    float r1 = hr.y[0], r2 = hr.y[1], r3 = hr.y[2], r4 = hr.y[3];
    size_t k = 0;
    // Four at a time, so the history stays in place instead of shifting every sample.
    for (; k + 4 <= frames; k += 4) {
        const float a0 = (vl[k] - c4 * l4) - c2 * l2;
        const float b0 = (vr[k] - c4 * r4) - c2 * r2;
        const float a1 = (vl[k + 1] - c4 * l3) - c2 * l1;
        const float b1 = (vr[k + 1] - c4 * r3) - c2 * r1;
        const float a2 = (vl[k + 2] - c4 * l2) - c2 * a0;
        const float b2 = (vr[k + 2] - c4 * r2) - c2 * b0;
        const float a3 = (vl[k + 3] - c4 * l1) - c2 * a1;
        const float b3 = (vr[k + 3] - c4 * r1) - c2 * b1;
        left[k] = a0, left[k + 1] = a1, left[k + 2] = a2, left[k + 3] = a3;
        right[k] = b0, right[k + 1] = b1, right[k + 2] = b2, right[k + 3] = b3;
        l4 = a0, l3 = a1, l2 = a2, l1 = a3;
        r4 = b0, r3 = b1, r2 = b2, r1 = b3;
    }
    for (; k < frames; ++k) {
        const float a0 = (vl[k] - c4 * l4) - c2 * l2;
        const float b0 = (vr[k] - c4 * r4) - c2 * r2;
        left[k] = a0;
        right[k] = b0;
        l4 = l3, l3 = l2, l2 = l1, l1 = a0;
        r4 = r3, r3 = r2, r2 = r1, r1 = b0;
    }
    hl.y[0] = l1, hl.y[1] = l2, hl.y[2] = l3, hl.y[3] = l4;
    hr.y[0] = r1, hr.y[1] = r2, hr.y[2] = r3, hr.y[3] = r4;
}

}  // namespace engine
