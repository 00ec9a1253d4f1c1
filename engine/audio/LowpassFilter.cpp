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
    float* sides[2] = {left, right};
    Run<2>(sides, frames);
}

void LowpassFilter::ProcessMono(float* samples, size_t frames) {
    Run<1>(&samples, frames);
    sides_[1] = sides_[0];
}

bool LowpassFilter::sidesAgree() const {
    for (int i = 0; i < 4; ++i)
        if (sides_[0].x[i] != sides_[1].x[i] || sides_[0].y[i] != sides_[1].y[i]) return false;
    return true;
}

template <int Sides>
void LowpassFilter::Run(float* const* io, size_t frames) {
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
        float* at[Sides];
        for (int s = 0; s < Sides; ++s) at[s] = io[s] + i;
        Direct<Sides>(at, direct);
        direct_ -= int(direct);
        for (int s = 0; s < Sides; ++s) at[s] += direct;
        TwoAhead<Sides>(at, run - direct);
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

template <int Sides>
void LowpassFilter::Direct(float* const* io, size_t frames) {
    const float b0 = b0_, b1 = b1_, b2 = b2_, a1 = a1_, a2 = a2_;
    for (int s = 0; s < Sides; ++s) {
        History& h = sides_[s];
        float* samples = io[s];
        for (size_t k = 0; k < frames; ++k) {
            const float x = samples[k];
            const float y = (b0 * x + b1 * h.x[0] + b2 * h.x[1] - a2 * h.y[1]) - a1 * h.y[0];
            h.x[3] = h.x[2], h.x[2] = h.x[1], h.x[1] = h.x[0], h.x[0] = x;
            h.y[3] = h.y[2], h.y[2] = h.y[1], h.y[1] = h.y[0], h.y[0] = y;
            samples[k] = y;
        }
    }
}

template <int Sides>
void LowpassFilter::TwoAhead(float* const* io, size_t frames) {
    if (frames == 0) return;
    const float h0 = h_[0], h1 = h_[1], h2 = h_[2], h3 = h_[3], h4 = h_[4];
    // The feed-forward part, over the inputs with their four predecessors.
    float in[4 + kChunkFrames];
    float ff[Sides][kChunkFrames];
    for (int s = 0; s < Sides; ++s) {
        History& h = sides_[s];
        in[0] = h.x[3], in[1] = h.x[2], in[2] = h.x[1], in[3] = h.x[0];
        std::copy_n(io[s], frames, in + 4);
        float* v = ff[s];
        for (size_t k = 0; k < frames; ++k)
            v[k] = h0 * in[k + 4] + h1 * in[k + 3] + h2 * in[k + 2] + h3 * in[k + 1] + h4 * in[k];
        for (int k = 0; k < 4; ++k) h.x[k] = in[frames + 3 - k];
    }
    // The feedback: each output leans on the ones two and four back, so the even and the odd
    // samples of every side make independent chains that run side by side.
    const float c2 = c2_, c4 = c4_;
    float p[Sides][4];  // newest first: p[s][0] is one sample back
    for (int s = 0; s < Sides; ++s)
        for (int i = 0; i < 4; ++i) p[s][i] = sides_[s].y[i];
    size_t k = 0;
    // Four at a time, so the history stays in place instead of shifting every sample.
    for (; k + 4 <= frames; k += 4) {
        for (int s = 0; s < Sides; ++s) {
            const float* v = ff[s] + k;
            const float y0 = (v[0] - c4 * p[s][3]) - c2 * p[s][1];
            const float y1 = (v[1] - c4 * p[s][2]) - c2 * p[s][0];
            const float y2 = (v[2] - c4 * p[s][1]) - c2 * y0;
            const float y3 = (v[3] - c4 * p[s][0]) - c2 * y1;
            float* y = io[s] + k;
            y[0] = y0, y[1] = y1, y[2] = y2, y[3] = y3;
            p[s][3] = y0, p[s][2] = y1, p[s][1] = y2, p[s][0] = y3;
        }
    }
    for (; k < frames; ++k) {
        for (int s = 0; s < Sides; ++s) {
            const float y0 = (ff[s][k] - c4 * p[s][3]) - c2 * p[s][1];
            io[s][k] = y0;
            p[s][3] = p[s][2], p[s][2] = p[s][1], p[s][1] = p[s][0], p[s][0] = y0;
        }
    }
    for (int s = 0; s < Sides; ++s)
        for (int i = 0; i < 4; ++i) sides_[s].y[i] = p[s][i];
}

}  // namespace engine
