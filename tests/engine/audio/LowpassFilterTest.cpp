// The low-pass on its own: bypass at the open setting, and the same output whatever the block
// sizes it is fed in.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/LowpassFilter.h"

namespace engine {
namespace {

// Fixed pseudo-random noise is run through LowpassFilter and the output compared with the input,
// with a reference or with a second filter fed differently. Prepare sets rate, resonance and
// cutoff at once, while a later SetCutoff starts a glide that moves on as frames are processed, so
// the order of these calls decides whether a test sees steady or gliding behaviour. Process works
// in place, on one interleaved array or one array per side, and ProcessMono on a single array. The
// filter carries its past from call to call, which is why paired filters get the same history
// before they are compared.
constexpr int kRate = 44100;

// Returns interleaved stereo, so the vector holds 2 * frames values. The seed is fixed and the
// unsigned arithmetic wraps, so two calls of the same length give identical noise.
std::vector<float> Noise(size_t frames) {
    std::vector<float> s(2 * frames);
    uint32_t x = 12345;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^24 and subtracting 0.5 maps them into
        // [-0.5, 0.5).
        v = float(x >> 8) / float(1 << 24) - 0.5f;
    }
    return s;
}

TEST(LowpassFilterTest, AtItsOpenSettingTheSoundPassesUntouched) {
    LowpassFilter f;
    f.Prepare(kRate, 0.7071f, 22000);
    EXPECT_TRUE(f.open());
    const std::vector<float> in = Noise(512);
    std::vector<float> io = in;
    f.Process(io.data(), 512);
    EXPECT_EQ(io, in);

    // Closing glides away from open: from then on it filters (the noise loses energy).
    f.SetCutoff(500);
    EXPECT_FALSE(f.open());
    f.Process(io.data(), 512);
    EXPECT_NE(io, in);
    double before = 0, after = 0;
    // Index 512 is frame 256, so the first half, where the glide has only begun, is left out of
    // the energy comparison.
    for (size_t i = 512; i < in.size(); ++i) {
        before += in[i] * in[i];
        after += io[i] * io[i];
    }
    EXPECT_LT(after, before * 0.5);

    // Gliding back open filters until the glide ends, then passes untouched again.
    f.SetCutoff(30000);
    EXPECT_FALSE(f.open());
    // 4410 frames, enough for the glide to finish. This noise serves just to move the filter on,
    // and its output is not checked.
    std::vector<float> settle = Noise(kRate / 10);
    f.Process(settle.data(), kRate / 10);
    EXPECT_TRUE(f.open());
    io = in;
    f.Process(io.data(), 512);
    EXPECT_EQ(io, in);
}

TEST(LowpassFilterTest, AGlideSoundsTheSameWhateverTheBlockSizes) {
    const size_t frames = 3000;  // the glide takes ~1300 frames at this rate
    const std::vector<float> in = Noise(frames);
    LowpassFilter whole, pieces;
    for (LowpassFilter* f : {&whole, &pieces}) {
        f->Prepare(kRate, 0.9f, 8000);
        f->SetCutoff(300);
    }
    std::vector<float> a = in, b = in;
    whole.Process(a.data(), frames);
    // The sizes add up to 479, so the 3000 frames take more than six rounds and cut the glide at
    // many different offsets.
    const size_t sizes[] = {1, 7, 16, 15, 17, 100, 256, 3, 64};
    size_t done = 0;
    for (size_t k = 0; done < frames; ++k) {
        // The last piece is shortened to what remains, so both filters process exactly the same
        // number of frames.
        const size_t n = std::min(sizes[k % std::size(sizes)], frames - done);
        pieces.Process(b.data() + 2 * done, n);
        done += n;
    }
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_FLOAT_EQ(a[i], b[i]) << "sample " << i;
    EXPECT_NEAR(whole.currentCutoff(), 300, 1);
}

// A steady filter against the textbook biquad computed in double precision, sample by sample.
TEST(LowpassFilterTest, ASteadyFilterFollowsThePlainBiquad) {
    struct Case {
        float cutoff, q;
    };
    const Case cases[] = {{100, 0.7071f}, {1200, 0.7071f}, {1200, 3.0f}, {8000, 0.5f}};
    const size_t frames = 3000;
    const std::vector<float> in = Noise(frames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutoff);
        LowpassFilter f;
        // The cutoff is given to Prepare and not changed afterwards, so there is no glide and one
        // set of coefficients holds for the whole run.
        f.Prepare(kRate, c.q, c.cutoff);
        std::vector<float> left(frames), right(frames);
        for (size_t i = 0; i < frames; ++i) left[i] = in[2 * i], right[i] = in[2 * i + 1];
        const size_t sizes[] = {256, 3, 100, 1, 250};
        for (size_t done = 0, k = 0; done < frames; ++k) {
            const size_t n = std::min(sizes[k % std::size(sizes)], frames - done);
            f.Process(left.data() + done, right.data() + done, n);
            done += n;
        }
        // The usual low-pass biquad, with its coefficients divided by a0. They satisfy b0 + b1 +
        // b2 = 1 + a1 + a2, so a constant input passes at gain 1.
        const double w = 2 * 3.14159265358979 * c.cutoff / kRate;
        const double alpha = std::sin(w) / (2 * c.q), a0 = 1 + alpha;
        const double b1 = (1 - std::cos(w)) / a0, b0 = b1 / 2, b2 = b0;
        const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
        for (int side = 0; side < 2; ++side) {
            const std::vector<float>& got = side == 0 ? left : right;
            // Each side starts from a zero past, as the newly prepared filter does.
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (size_t i = 0; i < frames; ++i) {
                const double x = in[2 * i + side];
                const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
                // The older values must be shifted first: x2 takes x1 before x1 is overwritten,
                // and y likewise.
                x2 = x1, x1 = x, y2 = y1, y1 = y;
                ASSERT_NEAR(got[i], y, 2e-5) << "side " << side << ", frame " << i;
            }
        }
    }
}

TEST(LowpassFilterTest, OneArrayPerSideFiltersLikeInterleavedSound) {
    const size_t frames = 2000;  // a glide and then steady filtering
    const std::vector<float> in = Noise(frames);
    LowpassFilter interleaved, split;
    for (LowpassFilter* f : {&interleaved, &split}) {
        f->Prepare(kRate, 0.7071f, 22000);
        f->SetCutoff(1200);
    }
    std::vector<float> lr = in, left(frames), right(frames);
    for (size_t i = 0; i < frames; ++i) left[i] = in[2 * i], right[i] = in[2 * i + 1];
    // 2000 frames divide evenly into eight blocks of 250. Both filters get the same blocks, so the
    // results are compared for exact equality, not closeness.
    for (size_t done = 0; done < frames; done += 250) {
        interleaved.Process(lr.data() + 2 * done, 250);
        split.Process(left.data() + done, right.data() + done, 250);
    }
    for (size_t i = 0; i < frames; ++i) {
        ASSERT_EQ(left[i], lr[2 * i]) << "frame " << i;
        ASSERT_EQ(right[i], lr[2 * i + 1]) << "frame " << i;
    }
    // Without this, two filters that both let the sound pass untouched would satisfy the
    // comparison above.
    EXPECT_NE(left[frames - 1], in[2 * (frames - 1)]);  // it did filter
}

TEST(LowpassFilterTest, MonoSoundFilteredOnceMatchesBothSidesFilteredAlike) {
    const size_t frames = 1500;
    const std::vector<float> noise = Noise(frames);
    LowpassFilter once, twice;
    for (LowpassFilter* f : {&once, &twice}) {
        f->Prepare(kRate, 0.9f, 22000);
        f->SetCutoff(700);  // glides, then holds
    }
    // Takes the first 1500 values of the interleaved noise as one mono signal and gives identical
    // copies to both sides of the second filter.
    std::vector<float> mono(noise.begin(), noise.begin() + frames), left = mono, right = mono;
    for (size_t done = 0; done < frames; done += 300) {
        once.ProcessMono(mono.data() + done, 300);
        twice.Process(left.data() + done, right.data() + done, 300);
        EXPECT_TRUE(once.sidesAgree());
    }
    EXPECT_EQ(mono, left);
    EXPECT_EQ(mono, right);
    // Different sides leave different pasts: from then on mono must not stand in for them.
    std::vector<float> l(noise.begin(), noise.begin() + 16), r(16, 0.0f);
    // Noise on the left against silence on the right makes the two histories differ, which
    // sidesAgree() must report.
    twice.Process(l.data(), r.data(), 16);
    EXPECT_FALSE(twice.sidesAgree());
}

TEST(LowpassFilterTest, QuietOnceItsEchoHasDiedAwayAndNeverWhileGliding) {
    LowpassFilter f;
    f.Prepare(kRate, 0.7071f, 500);
    EXPECT_TRUE(f.quiet());
    std::vector<float> sound = Noise(256);
    f.Process(sound.data(), 256);
    EXPECT_FALSE(f.quiet());  // still ringing from the noise
    std::vector<float> silence(2 * 256, 0.0f);
    bool wasQuiet = false;
    // Gives up after 200 blocks, about 1.2 seconds of sound, so a filter that never settles fails
    // the check below instead of looping forever.
    for (int block = 0; block < 200 && !wasQuiet; ++block) {
        // Process wrote the ringing back into this buffer, so it must be cleared or the filter
        // would be fed its own output.
        silence.assign(silence.size(), 0.0f);
        f.Process(silence.data(), 256);
        wasQuiet = f.quiet();
        if (wasQuiet) {
            // Once quiet, silence stays exact silence: skipping the filter changes nothing.
            silence.assign(silence.size(), 0.0f);
            f.Process(silence.data(), 256);
            EXPECT_EQ(silence, std::vector<float>(2 * 256, 0.0f));
        }
    }
    EXPECT_TRUE(wasQuiet);
    f.SetCutoff(300);
    EXPECT_FALSE(f.quiet());  // a glide in progress must keep running
}

}  // namespace
}  // namespace engine
