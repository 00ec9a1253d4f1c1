#pragma once
// The mixer's inner loops: plain loops over contiguous float arrays of one block, written so the
// compiler turns them into vector code (no intrinsics: the browser build has no SIMD to assume).
//
//   mix::Ramp gain{0.5f, 0.0f};                         // frame i of the block: 0.5
//   mix::AddUnitStepMono(clip + at, 0.25f, n, 0, gain, bus);
//
// Counts are ints so index-to-float conversions stay vectorisable. A voice's frames are linear
// interpolations between the two clip frames around its position.

#include <cstddef>
#include <cstdint>

namespace engine::mix {

// A gain ramp across a block: frame i (counted from the block's start) plays at
// start + step * (i + 1), so the block's last frame reaches the target exactly.
struct Ramp {
    float start = 1;
    float step = 0;
    float At(int i) const { return start + step * float(i + 1); }
};

// Clip read at a constant fraction past each frame (the voice moves one clip frame per output
// frame): reads n + 1 frames from `src`. Adds into block frames [first, first + n).
void AddUnitStepMono(const float* src, float frac, int n, int first, Ramp gain, float* into);
void AddUnitStepStereo(const float* src, float frac, int n, int first, Ramp gain, float* left,
                       float* right);

// A voice moving at any other speed reads at positions in fixed point, counted from the clip
// frame where the run starts: position k is (start + k * step) / kOne, an exact integer sum, so
// the pass that gathers frames and the pass that interpolates agree on every position.
constexpr int kFractionBits = 24;
struct Positions {
    uint64_t start = 0;  // below kOne: the fraction past the run's first frame
    uint64_t step = 0;
};

// A mono voice moving half a clip frame per output frame (a clip at half the output's rate, at
// its own pitch): even outputs read at `even` past frames 0, 1, 2..., odd ones at `odd` past
// frames `oddFrom`, `oddFrom` + 1... Straight reads again, nothing to gather.
struct HalfSteps {
    float even = 0, odd = 0.5f;
    int oddFrom = 0;
};
HalfSteps HalfStepsFrom(Positions at);
void AddHalfStepMono(const float* src, HalfSteps at, int n, int first, Ramp gain, float* into);

// Both neighbouring frames of every position, side by side: 2 values per position for a mono
// clip, 4 (L R L R) for a stereo one. This is the one pass that cannot be vector code.
void GatherMono(const float* src, Positions at, int n, float* pairs);
void GatherStereo(const float* src, Positions at, int n, float* quads);

// Interpolates gathered neighbours and adds them into block frames [first, first + n).
void AddGatheredMono(const float* pairs, Positions at, int n, int first, Ramp gain, float* into);
void AddGatheredStereo(const float* quads, Positions at, int n, int first, Ramp gain, float* left,
                       float* right);

// Bus arithmetic over n frames.
void Add(const float* from, int n, float* into);
void Scale(float* bus, int n, Ramp gain);
// Whether any sample of either side is louder than `limit`.
bool Exceeds(const float* left, const float* right, int n, float limit);
void Interleave(const float* left, const float* right, int n, float* stereo);
// Interleaves like Interleave, leaving samples up to `knee` (below 1) as they are and bending
// louder ones smoothly towards 1: knee + (1 - knee) * tanh((|x| - knee) / (1 - knee)), the tanh
// taken as a rational curve that stays within 1e-4 of it and never passes 1.
void SoftLimitInterleave(const float* left, const float* right, int n, float knee, float* stereo);

}  // namespace engine::mix
