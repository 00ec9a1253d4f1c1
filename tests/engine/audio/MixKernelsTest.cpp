// The mixer's block loops against a plain per-frame reference: linear interpolation in double
// precision at the same positions, for lengths around the vector widths and any block offset.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/MixKernels.h"

namespace engine::mix {
namespace {

// Runs each block kernel on generated samples and compares it with a double-precision reference,
// with another kernel that should agree, or with a closed formula. Read positions are fixed-point
// numbers in which kOne stands for one clip frame. The gather kernels copy the samples around each
// position into a scratch array, and the matching add kernels interpolate, apply the gain and add
// to the output, so a gather must come before its add with the same positions and length. Output
// buffers start from known values, which exposes a kernel that overwrites or strays outside its
// run.
constexpr double kOne = double(uint64_t(1) << kFractionBits);

// Neighbouring values differ, so a read that lands one sample off changes the result.
std::vector<float> Wave(size_t values) {
    std::vector<float> w(values);
    for (size_t i = 0; i < values; ++i) w[i] = float(std::sin(0.37 * double(i)) * 0.8);
    return w;
}

// Channel `side` of an interleaved clip of `channels`, read between frames at `position`.
double Reference(const std::vector<float>& clip, int channels, int side, double position) {
    // The cast drops the fraction. Position 2.25 reads frames 2 and 3 and gives a + (b - a) *
    // 0.25, so the clip must hold one frame beyond the last whole position.
    const size_t at = size_t(position);
    const double frac = position - double(at);
    const double a = clip[channels * at + side], b = clip[channels * (at + 1) + side];
    return a + (b - a) * frac;
}

// One run of output frames inside a 256-frame block. first + frames must not exceed 256, as the
// kernels write into buffers of that size.
struct Case {
    double start;  // fraction past the first frame
    double step;   // clip frames per output frame
    int frames;
    int first;  // block frame the run starts at
    Ramp gain;
};

// Lengths fall on and beside multiples of eight, and several runs begin partway into the block.
// The steps range from 1/64, where 64 outputs in a row share one pair of clip frames, to 7.5,
// which skips most frames.
const Case kCases[] = {
    {0.0, 0.37, 1, 0, {0.5f, 0.0f}},        {0.25, 0.5, 3, 0, {1.0f, 0.0f}},
    {0.75, 1.37, 7, 5, {0.8f, -0.01f}},     {0.125, 2.9, 8, 0, {0.3f, 0.002f}},
    {0.5, 0.999, 9, 100, {1.0f, 0.0f}},     {0.0, 7.5, 33, 2, {0.6f, -0.004f}},
    {0.9, 0.61, 256, 0, {0.7f, 0.001f}},    {0.3, 1.0001, 255, 1, {1.0f, -0.003f}},
    {0.0, 1.0 / 64, 200, 56, {0.9f, 0.0f}},
};

std::string Describe(const Case& c) {
    return "step " + std::to_string(c.step) + ", " + std::to_string(c.frames) + " frames from " +
           std::to_string(c.first);
}

TEST(MixKernelsTest, GatheredReadsMatchInterpolationAtEveryPosition) {
    const std::vector<float> mono = Wave(4000), stereo = Wave(8000);
    for (const Case& c : kCases) {
        SCOPED_TRACE(Describe(c));
        // The step is rounded to the nearest fixed-point value. The reference reads its positions
        // back from these integers, so rounding cannot build up into a difference between the two.
        const Positions at{uint64_t(c.start * kOne), uint64_t(c.step * kOne + 0.5)};
        // A stereo read keeps two frames of two channels for each output frame, hence 4 * 256;
        // mono fills half of that. The outputs start at nonzero values to show that the kernels
        // add to what is there.
        std::vector<float> around(4 * 256), one(256, 0.25f), left(256, -0.5f), right(256, 0.5f);
        GatherMono(mono.data(), at, c.frames, around.data());
        AddGatheredMono(around.data(), at, c.frames, c.first, c.gain, one.data());
        GatherStereo(stereo.data(), at, c.frames, around.data());
        AddGatheredStereo(around.data(), at, c.frames, c.first, c.gain, left.data(), right.data());
        for (int i = 0; i < 256; ++i) {
            // k counts frames within the run and is negative before it. The position computed from
            // such a k is meaningless, and inRun keeps it from being used.
            const int k = i - c.first;
            const bool inRun = k >= 0 && k < c.frames;
            // The position as the fixed-point sum has it: the run's own positions, exactly.
            const double position = double(at.start + uint64_t(k) * at.step) / kOne;
            // The gain is looked up by block frame, not by run frame, so a run that starts late
            // joins the ramp partway. The case starting at frame 5 with {0.8, -0.01} begins at 0.8
            // - 6 * 0.01 = 0.74.
            const double g = c.gain.At(i);
            const double m = inRun ? 0.25 + Reference(mono, 1, 0, position) * g : 0.25;
            const double l = inRun ? -0.5 + Reference(stereo, 2, 0, position) * g : -0.5;
            const double r = inRun ? 0.5 + Reference(stereo, 2, 1, position) * g : 0.5;
            ASSERT_NEAR(one[i], m, 2e-6) << "frame " << i;
            ASSERT_NEAR(left[i], l, 2e-6) << "frame " << i;
            ASSERT_NEAR(right[i], r, 2e-6) << "frame " << i;
        }
    }
}

TEST(MixKernelsTest, StraightReadsEqualGatheredReadsAtUnitStep) {
    const std::vector<float> mono = Wave(600), stereo = Wave(1200);
    for (const Case& c : kCases) {
        SCOPED_TRACE(Describe(c));
        // Narrowed to float first, so that both kernels start from the same fraction. A start of
        // 0.9 has no exact float value, and converting it separately would shift one of them
        // slightly.
        const float frac = float(c.start);
        // The step is exactly one clip frame, so the step of the case is ignored and just its
        // start, length, offset and gain matter.
        const Positions at{uint64_t(double(frac) * kOne), uint64_t(kOne)};
        std::vector<float> around(4 * 256);
        std::vector<float> straight(256, 0.1f), gathered(256, 0.1f);
        std::vector<float> sl(256, 0.0f), sr(256, 0.0f), gl(256, 0.0f), gr(256, 0.0f);
        AddUnitStepMono(mono.data(), frac, c.frames, c.first, c.gain, straight.data());
        GatherMono(mono.data(), at, c.frames, around.data());
        AddGatheredMono(around.data(), at, c.frames, c.first, c.gain, gathered.data());
        AddUnitStepStereo(stereo.data(), frac, c.frames, c.first, c.gain, sl.data(), sr.data());
        GatherStereo(stereo.data(), at, c.frames, around.data());
        AddGatheredStereo(around.data(), at, c.frames, c.first, c.gain, gl.data(), gr.data());
        for (int i = 0; i < 256; ++i) {
            ASSERT_NEAR(straight[i], gathered[i], 1e-6) << "frame " << i;
            ASSERT_NEAR(sl[i], gl[i], 1e-6) << "frame " << i;
            ASSERT_NEAR(sr[i], gr[i], 1e-6) << "frame " << i;
        }
    }
}

TEST(MixKernelsTest, HalfStepReadsEqualGatheredReadsExactly) {
    const std::vector<float> mono = Wave(600);
    // With a step of one half the fraction alternates between two values: from 0.25 it goes 0.25,
    // 0.75, 0.25 and so on. The last entry starts one unit below a whole frame, where the next
    // read already crosses into the following one.
    const Positions halves[] = {{0, uint64_t(kOne) / 2},
                                {uint64_t(0.25 * kOne), uint64_t(kOne) / 2},
                                {uint64_t(0.5 * kOne), uint64_t(kOne) / 2},
                                {uint64_t(0.75 * kOne), uint64_t(kOne) / 2},
                                {uint64_t(kOne) - 1, uint64_t(kOne) / 2}};
    for (const Positions& at : halves) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::to_string(double(at.start) / kOne) + ", " + Describe(c));
            std::vector<float> around(2 * 256), halfStep(256, 0.1f), gathered(256, 0.1f);
            AddHalfStepMono(mono.data(), HalfStepsFrom(at), c.frames, c.first, c.gain,
                            halfStep.data());
            GatherMono(mono.data(), at, c.frames, around.data());
            AddGatheredMono(around.data(), at, c.frames, c.first, c.gain, gathered.data());
            // Compares the whole buffers bit for bit, so frames outside the run must also be left
            // alike.
            ASSERT_EQ(halfStep, gathered);
        }
    }
}

TEST(MixKernelsTest, AFlatRampPlaysAtItsStartGainAndARampReachesItsTarget) {
    // More ones than the longest run of 256, because interpolation also looks at the frame after
    // the current one.
    const std::vector<float> ones(300, 1.0f);
    for (int frames : {1, 4, 9, 256}) {
        SCOPED_TRACE(frames);
        std::vector<float> flat(256, 0.0f), ramp(256, 0.0f);
        AddUnitStepMono(ones.data(), 0.0f, frames, 0, {0.4f, 0.0f}, flat.data());
        // The gain moves before the first sample is scaled, so the last one lands on the target.
        // Over 4 frames the step is -0.2 and the gains are 0.8, 0.6, 0.4 and 0.2.
        const Ramp down{1.0f, (0.2f - 1.0f) / float(frames)};
        AddUnitStepMono(ones.data(), 0.0f, frames, 0, down, ramp.data());
        for (int i = 0; i < frames; ++i) {
            ASSERT_EQ(flat[i], 0.4f);
            ASSERT_FLOAT_EQ(ramp[i], 1.0f + down.step * float(i + 1));
        }
        EXPECT_NEAR(ramp[frames - 1], 0.2f, 1e-6f);
    }
}

TEST(MixKernelsTest, BusArithmeticCoversEveryFrame) {
    for (int n : {1, 3, 8, 13, 256}) {
        SCOPED_TRACE(n);
        std::vector<float> from(256), into(256, 1.0f), left(256), right(256), lr(512, -9.0f);
        for (int i = 0; i < 256; ++i) from[i] = left[i] = float(i), right[i] = -float(i);
        Add(from.data(), n, into.data());
        Interleave(left.data(), right.data(), n, lr.data());
        std::vector<float> scaled(256, 2.0f);
        // A ramp from 1 down to 0.5 over n frames. With n = 8 the first value becomes 2 * 0.9375 =
        // 1.875 and the last 2 * 0.5 = 1.
        Scale(scaled.data(), n, {1.0f, -0.5f / float(n)});
        // Goes past n on purpose: the values after it must still be the ones the buffers were
        // filled with.
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(into[i], i < n ? 1.0f + float(i) : 1.0f);
            ASSERT_EQ(lr[2 * i], i < n ? float(i) : -9.0f);
            ASSERT_EQ(lr[2 * i + 1], i < n ? -float(i) : -9.0f);
            ASSERT_FLOAT_EQ(scaled[i],
                            i < n ? 2.0f * (1.0f - 0.5f * float(i + 1) / float(n)) : 2.0f);
        }
    }
}

TEST(MixKernelsTest, ExceedsFindsOneLoudSampleAnywhereOnEitherSide) {
    struct Loud {
        int frame;
        bool right;
        float value;
        bool exceeds;
    };
    const Loud cases[] = {
        {0, false, 0.95f, true},   {7, true, -0.91f, true},   {8, false, 1.5f, true},
        {255, true, 0.95f, true},  {100, false, 0.9f, false},  // at the limit is not over it
        {100, true, -0.9f, false},
    };
    for (const Loud& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + (c.right ? " right" : " left"));
        // The other samples stay at 0.5 in size, below the limit of 0.9, so the result depends on
        // this one alone.
        std::vector<float> left(256, 0.5f), right(256, -0.5f);
        (c.right ? right : left)[c.frame] = c.value;
        // The second check passes the index of the loud sample as the length, so the scan ends
        // just before it. For frame 0 that is an empty range, which must give false.
        EXPECT_EQ(Exceeds(left.data(), right.data(), 256, 0.9f), c.exceeds);
        // Outside the frames looked at, it does not count.
        EXPECT_FALSE(Exceeds(left.data(), right.data(), c.frame, 0.9f));
    }
}

TEST(MixKernelsTest, SoftLimitFollowsTheTanhCurveAboveTheKneeAndNothingBelow) {
    constexpr float kKnee = 0.9f;
    // Values across the knee, into deep overload, on both sides, at every vector lane.
    std::vector<float> left, right;
    // 253 is odd, so the loop cannot end on a full vector. The left side rises from -3.2 to about
    // 3.18, and the right runs between about -5.12 and 0.
    for (int i = 0; i < 253; ++i) {
        const float x = -3.2f + 0.0253f * float(i);
        left.push_back(x);
        right.push_back(-0.5f * x * x);
    }
    const int n = int(left.size());
    // Two values more than the output needs, kept at 7 to reveal a write past the last frame.
    std::vector<float> stereo(2 * left.size() + 2, 7.0f);
    SoftLimitInterleave(left.data(), right.data(), n, kKnee, stereo.data());
    const auto reference = [](double x) {
        const double a = std::fabs(x);
        if (a <= kKnee) return x;
        // Above the knee, the excess is squeezed into the remaining 0.1 of headroom. An input of
        // 1.0 gives 0.9 + 0.1 * tanh(1), about 0.976, and louder ones approach 1.
        const double bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
        return x < 0 ? -bent : bent;
    };
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        for (int side = 0; side < 2; ++side) {
            const float x = (side ? right : left)[size_t(i)];
            const float y = stereo[size_t(2 * i + side)];
            if (std::fabs(x) <= kKnee) {
                // At or below the knee the sample must come through bit for bit, while the bent
                // part is allowed a small error against tanh.
                EXPECT_EQ(y, x);
            } else {
                EXPECT_NEAR(y, reference(x), 1.5e-5);
            }
            EXPECT_LE(std::fabs(y), 1.0f);
        }
        // Louder in, never quieter out.
        if (i > 0 && left[size_t(i)] > 0) {
            // The left input rises with i, so each output is compared with the one a frame
            // earlier. Equality is allowed because the curve flattens out at 1 in deep overload.
            EXPECT_GE(stereo[size_t(2 * i)], stereo[size_t(2 * i - 2)]);
        }
    }
    EXPECT_EQ(stereo[size_t(2 * n)], 7.0f);  // writes n frames only
}

}  // namespace
}  // namespace engine::mix
