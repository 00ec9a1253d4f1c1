#include "engine/audio/MixKernels.h"

#include <cmath>
#include <cstring>

// Every array passed here is a distinct block buffer or clip, never overlapping another: saying
// so lets the compiler vectorise without run-time overlap checks.
#define RM_NOALIAS __restrict

namespace engine::mix {
namespace {
constexpr uint32_t kFractionMask = (uint32_t(1) << kFractionBits) - 1;
constexpr float kFractionScale = 1.0f / float(uint32_t(1) << kFractionBits);

// The fraction of a position. Only the low bits matter, and those survive 32-bit wrap-around,
// which keeps the running sum in the vector lanes the compiler has.
inline float Fraction(uint32_t q) {
    return float(int32_t(q & kFractionMask)) * kFractionScale;
}

// Most blocks play at a steady gain; only a change ramps. Both give the same gain when the
// ramp is flat, so the choice is only about speed.
template <bool Ramped>
inline float GainAt(Ramp gain, int i) {
    return Ramped ? gain.At(i) : gain.start;
}

template <bool Ramped>
void UnitStepMono(const float* RM_NOALIAS src, float frac, int n, int first, Ramp gain,
                  float* RM_NOALIAS into) {
    into += first;
    for (int k = 0; k < n; ++k) {
        const float a = src[k];
        into[k] += (a + (src[k + 1] - a) * frac) * GainAt<Ramped>(gain, first + k);
    }
}

template <bool Ramped>
void UnitStepStereo(const float* RM_NOALIAS src, float frac, int n, int first, Ramp gain,
                    float* RM_NOALIAS left, float* RM_NOALIAS right) {
    left += first;
    right += first;
    for (int k = 0; k < n; ++k) {
        const float l = src[2 * k], r = src[2 * k + 1];
        const float g = GainAt<Ramped>(gain, first + k);
        left[k] += (l + (src[2 * k + 2] - l) * frac) * g;
        right[k] += (r + (src[2 * k + 3] - r) * frac) * g;
    }
}

template <bool Ramped>
void GatheredMono(const float* RM_NOALIAS pairs, Positions at, int n, int first, Ramp gain,
                  float* RM_NOALIAS into) {
    into += first;
    uint32_t q = uint32_t(at.start);
    const uint32_t step = uint32_t(at.step);
    for (int k = 0; k < n; ++k, q += step) {
        const float a = pairs[2 * k];
        into[k] += (a + (pairs[2 * k + 1] - a) * Fraction(q)) * GainAt<Ramped>(gain, first + k);
    }
}

template <bool Ramped>
void GatheredStereo(const float* RM_NOALIAS quads, Positions at, int n, int first, Ramp gain,
                    float* RM_NOALIAS left, float* RM_NOALIAS right) {
    left += first;
    right += first;
    uint32_t q = uint32_t(at.start);
    const uint32_t step = uint32_t(at.step);
    for (int k = 0; k < n; ++k, q += step) {
        const float* f = quads + 4 * k;
        const float frac = Fraction(q);
        const float g = GainAt<Ramped>(gain, first + k);
        left[k] += (f[0] + (f[2] - f[0]) * frac) * g;
        right[k] += (f[1] + (f[3] - f[1]) * frac) * g;
    }
}
}  // namespace

void AddUnitStepMono(const float* src, float frac, int n, int first, Ramp gain, float* into) {
    if (gain.step != 0.0f)
        UnitStepMono<true>(src, frac, n, first, gain, into);
    else
        UnitStepMono<false>(src, frac, n, first, gain, into);
}

void AddUnitStepStereo(const float* src, float frac, int n, int first, Ramp gain, float* left,
                       float* right) {
    if (gain.step != 0.0f)
        UnitStepStereo<true>(src, frac, n, first, gain, left, right);
    else
        UnitStepStereo<false>(src, frac, n, first, gain, left, right);
}

void GatherMono(const float* RM_NOALIAS src, Positions at, int n, float* RM_NOALIAS pairs) {
    uint64_t q = at.start;
    for (int k = 0; k < n; ++k, q += at.step)
        std::memcpy(pairs + 2 * k, src + (q >> kFractionBits), 2 * sizeof(float));
}

void GatherStereo(const float* RM_NOALIAS src, Positions at, int n, float* RM_NOALIAS quads) {
    uint64_t q = at.start;
    for (int k = 0; k < n; ++k, q += at.step)
        std::memcpy(quads + 4 * k, src + 2 * (q >> kFractionBits), 4 * sizeof(float));
}

void AddGatheredMono(const float* pairs, Positions at, int n, int first, Ramp gain, float* into) {
    if (gain.step != 0.0f)
        GatheredMono<true>(pairs, at, n, first, gain, into);
    else
        GatheredMono<false>(pairs, at, n, first, gain, into);
}

void AddGatheredStereo(const float* quads, Positions at, int n, int first, Ramp gain, float* left,
                       float* right) {
    if (gain.step != 0.0f)
        GatheredStereo<true>(quads, at, n, first, gain, left, right);
    else
        GatheredStereo<false>(quads, at, n, first, gain, left, right);
}

void Add(const float* RM_NOALIAS from, int n, float* RM_NOALIAS into) {
    for (int k = 0; k < n; ++k) into[k] += from[k];
}

void Scale(float* bus, int n, Ramp gain) {
    for (int k = 0; k < n; ++k) bus[k] *= gain.At(k);
}

float Peak(const float* RM_NOALIAS left, const float* RM_NOALIAS right, int n) {
    float peak = 0;
    for (int k = 0; k < n; ++k) {
        const float l = std::fabs(left[k]), r = std::fabs(right[k]);
        const float m = l > r ? l : r;
        peak = peak > m ? peak : m;
    }
    return peak;
}

void Interleave(const float* RM_NOALIAS left, const float* RM_NOALIAS right, int n,
                float* RM_NOALIAS stereo) {
    for (int k = 0; k < n; ++k) {
        stereo[2 * k] = left[k];
        stereo[2 * k + 1] = right[k];
    }
}

}  // namespace engine::mix
