#include "engine/audio/MixKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Every array passed here is a distinct block buffer or clip, never overlapping another: saying
// so lets the compiler vectorise without run-time overlap checks.
#define RM_NOALIAS __restrict

// Desktop builds for x86 Linux carry a second copy of each vector loop for processors with
// 256-bit vectors (AVX2), chosen once at start-up; every other target, the browser's among
// them, compiles the plain copy only. Both copies compute the same sums in the same order.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define RM_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define RM_WIDE_VECTORS
#endif
// The loops below are inlined into each copy, so they take on its vector width.
#define RM_LOOP [[gnu::always_inline]] inline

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

// tanh(t) for t >= 0 as the [7/6] continued fraction, held at 1 where the fraction would climb
// past it (t near 5); rising all the way, so the limiter's curve keeps its order of loudness.
inline float SaturatingTanh(float t) {
    t = std::min(t, 9.0f);
    const float t2 = t * t;
    const float num = t * (135135.0f + t2 * (17325.0f + t2 * (378.0f + t2)));
    const float den = 135135.0f + t2 * (62370.0f + t2 * (3150.0f + 28.0f * t2));
    return std::min(num / den, 1.0f);
}

inline float SoftLimited(float x, float knee, float width, float inverseWidth) {
    const float a = std::fabs(x);
    const float bent = knee + width * SaturatingTanh((a - knee) * inverseWidth);
    return a <= knee ? x : std::copysign(bent, x);
}

template <bool Ramped>
RM_LOOP void UnitStepMono(const float* RM_NOALIAS src, float frac, int n, int first, Ramp gain,
                          float* RM_NOALIAS into) {
    into += first;
    for (int k = 0; k < n; ++k) {
        const float a = src[k];
        into[k] += (a + (src[k + 1] - a) * frac) * GainAt<Ramped>(gain, first + k);
    }
}

template <bool Ramped>
RM_LOOP void UnitStepStereo(const float* RM_NOALIAS src, float frac, int n, int first, Ramp gain,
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
RM_LOOP void HalfStepMono(const float* RM_NOALIAS src, HalfSteps at, int n, int first, Ramp gain,
                          float* RM_NOALIAS into) {
    const float* odd = src + at.oddFrom;
    float* out = into + first;
    const int pairs = n / 2;
    for (int j = 0; j < pairs; ++j) {
        const float a = src[j], b = odd[j];
        out[2 * j] += (a + (src[j + 1] - a) * at.even) * GainAt<Ramped>(gain, first + 2 * j);
        out[2 * j + 1] += (b + (odd[j + 1] - b) * at.odd) * GainAt<Ramped>(gain, first + 2 * j + 1);
    }
    if (n % 2) {
        const float a = src[pairs];
        out[2 * pairs] +=
            (a + (src[pairs + 1] - a) * at.even) * GainAt<Ramped>(gain, first + 2 * pairs);
    }
}

template <bool Ramped>
RM_LOOP void GatheredMono(const float* RM_NOALIAS pairs, Positions at, int n, int first, Ramp gain,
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
RM_LOOP void GatheredStereo(const float* RM_NOALIAS quads, Positions at, int n, int first,
                            Ramp gain, float* RM_NOALIAS left, float* RM_NOALIAS right) {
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

RM_WIDE_VECTORS void AddUnitStepMono(const float* src, float frac, int n, int first, Ramp gain,
                                     float* into) {
    if (gain.step != 0.0f)
        UnitStepMono<true>(src, frac, n, first, gain, into);
    else
        UnitStepMono<false>(src, frac, n, first, gain, into);
}

RM_WIDE_VECTORS void AddUnitStepStereo(const float* src, float frac, int n, int first, Ramp gain,
                                       float* left, float* right) {
    if (gain.step != 0.0f)
        UnitStepStereo<true>(src, frac, n, first, gain, left, right);
    else
        UnitStepStereo<false>(src, frac, n, first, gain, left, right);
}

HalfSteps HalfStepsFrom(Positions at) {
    const uint64_t odd = at.start + at.step;  // the step is half of kOne
    return {Fraction(uint32_t(at.start)), Fraction(uint32_t(odd)), int(odd >> kFractionBits)};
}

RM_WIDE_VECTORS void AddHalfStepMono(const float* src, HalfSteps at, int n, int first, Ramp gain,
                                     float* into) {
    if (gain.step != 0.0f)
        HalfStepMono<true>(src, at, n, first, gain, into);
    else
        HalfStepMono<false>(src, at, n, first, gain, into);
}

void GatherMono(const float* RM_NOALIAS src, Positions at, int n, float* RM_NOALIAS pairs) {
    // Two positions per step, written as one 16-byte store: the loop is bound by stores.
    uint64_t q = at.start;
    int k = 0;
    for (; k + 1 < n; k += 2) {
        float both[4];
        std::memcpy(both, src + (q >> kFractionBits), 2 * sizeof(float));
        q += at.step;
        std::memcpy(both + 2, src + (q >> kFractionBits), 2 * sizeof(float));
        q += at.step;
        std::memcpy(pairs + 2 * k, both, sizeof both);
    }
    if (k < n) std::memcpy(pairs + 2 * k, src + (q >> kFractionBits), 2 * sizeof(float));
}

void GatherStereo(const float* RM_NOALIAS src, Positions at, int n, float* RM_NOALIAS quads) {
    uint64_t q = at.start;
    for (int k = 0; k < n; ++k, q += at.step)
        std::memcpy(quads + 4 * k, src + 2 * (q >> kFractionBits), 4 * sizeof(float));
}

RM_WIDE_VECTORS void AddGatheredMono(const float* pairs, Positions at, int n, int first, Ramp gain,
                                     float* into) {
    if (gain.step != 0.0f)
        GatheredMono<true>(pairs, at, n, first, gain, into);
    else
        GatheredMono<false>(pairs, at, n, first, gain, into);
}

RM_WIDE_VECTORS void AddGatheredStereo(const float* quads, Positions at, int n, int first,
                                       Ramp gain, float* left, float* right) {
    if (gain.step != 0.0f)
        GatheredStereo<true>(quads, at, n, first, gain, left, right);
    else
        GatheredStereo<false>(quads, at, n, first, gain, left, right);
}

RM_WIDE_VECTORS void Add(const float* RM_NOALIAS from, int n, float* RM_NOALIAS into) {
    for (int k = 0; k < n; ++k) into[k] += from[k];
}

RM_WIDE_VECTORS void Scale(float* bus, int n, Ramp gain) {
    for (int k = 0; k < n; ++k) bus[k] *= gain.At(k);
}

RM_WIDE_VECTORS bool Exceeds(const float* RM_NOALIAS left, const float* RM_NOALIAS right, int n,
                             float limit) {
    // A count rather than an early exit or a running maximum: both of those stay scalar.
    int over = 0;
    for (int k = 0; k < n; ++k)
        over += int(std::fabs(left[k]) > limit) | int(std::fabs(right[k]) > limit);
    return over != 0;
}

RM_WIDE_VECTORS void Interleave(const float* RM_NOALIAS left, const float* RM_NOALIAS right, int n,
                                float* RM_NOALIAS stereo) {
    for (int k = 0; k < n; ++k) {
        stereo[2 * k] = left[k];
        stereo[2 * k + 1] = right[k];
    }
}

RM_WIDE_VECTORS void SoftLimitInterleave(const float* RM_NOALIAS left,
                                         const float* RM_NOALIAS right, int n, float knee,
                                         float* RM_NOALIAS stereo) {
    const float width = 1.0f - knee, inverseWidth = 1.0f / width;
    for (int i = 0; i < n; ++i) {
        stereo[2 * i] = SoftLimited(left[i], knee, width, inverseWidth);
        stereo[2 * i + 1] = SoftLimited(right[i], knee, width, inverseWidth);
    }
}

}  // namespace engine::mix
