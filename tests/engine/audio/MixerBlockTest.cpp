// The mixer renders in blocks: what is heard must not depend on where blocks begin and end,
// on which read path a voice takes, or on a group being skipped while it is silent.

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

class MixerBlockTest : public AudioTest {};

// A clip of `channels` holding a different sine on each side.
AudioClipRef Sines(int channels, int rate, size_t frames) {
    std::vector<float> s(size_t(channels) * frames);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = 0.4f * std::sin(float(0.05 + 0.03 * c) * float(i));
    return AudioClip::Make("sines", channels, rate, std::move(s));
}

// Side `side` of `clip` read at `position` clip frames, by linear interpolation in double.
double Expected(const AudioClip& clip, int side, double position) {
    const int ch = clip.channels();
    const size_t at = size_t(position);
    const double frac = position - double(at);
    const double a = clip.samples()[ch * at + side], b = clip.samples()[ch * (at + 1) + side];
    return a + (b - a) * frac;
}

TEST_F(MixerBlockTest, EveryReadPathFollowsTheClipAcrossBlockBoundaries) {
    struct Case {
        int channels;
        int rate;
        float pitch;  // step = pitch * rate / output rate
    };
    const Case cases[] = {
        {1, kRate, 1.0f},  {1, kRate, 1.37f}, {1, kRate, 0.61f}, {1, 22050, 2.0f},
        {1, 22050, 0.87f}, {1, 22050, 1.0f},  {1, 11025, 2.0f},  {2, kRate, 1.0f},
        {2, kRate, 1.37f}, {2, 22050, 0.61f}, {2, 48000, 1.13f},
    };
    const size_t frames = 3 * MixerCore::kBlockFrames + 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate) +
                     " Hz, pitch " + std::to_string(c.pitch));
        const AudioClipRef clip = Sines(c.channels, c.rate, 4000);
        AudioSource source;
        source.SetPitch(c.pitch);
        source.SetClip(clip);
        source.Play();
        const auto& lr = out->Render(frames);
        const double step = double(c.pitch) * c.rate / kRate;
        for (size_t i = 0; i < frames; ++i) {
            const double position = double(i) * step;
            ASSERT_NEAR(lr[2 * i], Expected(*clip, 0, position), 2e-5) << "frame " << i;
            ASSERT_NEAR(lr[2 * i + 1], Expected(*clip, c.channels - 1, position), 2e-5)
                << "frame " << i;
        }
        source.Stop();
        out->Render(MixerCore::kBlockFrames);
    }
}

// The same pitched voice rendered in one call and in calls of awkward sizes.
TEST(MixerBlockCutTest, HowTheOutputIsCutIntoCallsDoesNotChangeASteadyVoice) {
    const AudioClipRef clip = Sines(2, 22050, 3000);
    std::vector<std::vector<float>> heard;
    for (bool pieces : {false, true}) {
        auto device = std::make_unique<BufferAudioDevice>();
        BufferAudioDevice* out = device.get();
        AudioSettings settings;
        settings.sampleRate = kRate;
        settings.mixer = TestMixer();
        AudioEngine audio(std::move(device), settings);
        AudioSource source;
        source.SetPitch(1.29f);
        source.SetLoop(true);
        source.SetClip(clip);
        source.Play();
        std::vector<float> all;
        const size_t sizes[] = {1, 255, 300, 7, 256, 513, 64, 2};
        const size_t total = 6000;
        for (size_t done = 0, k = 0; done < total; ++k) {
            const size_t n = pieces ? std::min(sizes[k % std::size(sizes)], total - done) : total;
            const auto& lr = out->Render(n);
            all.insert(all.end(), lr.begin(), lr.end());
            done += n;
        }
        heard.push_back(std::move(all));
    }
    ASSERT_EQ(heard[0].size(), heard[1].size());
    for (size_t i = 0; i < heard[0].size(); ++i)
        ASSERT_NEAR(heard[0][i], heard[1][i], 1e-5) << "value " << i;
}

TEST_F(MixerBlockTest, AVolumeChangeRampsSmoothlyFromWhereThePreviousBlockEnded) {
    AudioSource source;
    source.SetClip(Constant(0.8f, kRate));
    source.Play();
    // Ends partway into a block: the next call starts a fresh one.
    const float before = out->Render(300).back();
    ASSERT_FLOAT_EQ(before, 0.8f);
    source.SetVolume(0.25f);
    const auto& lr = out->Render(600);
    float worst = std::fabs(lr[0] - before);
    for (size_t i = 2; i < lr.size(); i += 2) worst = std::max(worst, std::fabs(lr[i] - lr[i - 2]));
    EXPECT_LE(worst, 1.01f * (0.8f - 0.2f) / MixerCore::kBlockFrames);
    EXPECT_NEAR(lr[2 * (MixerCore::kBlockFrames - 1)], 0.2f, 1e-6f);  // there after one block
    EXPECT_NEAR(lr.back(), 0.2f, 1e-6f);
}

TEST_F(MixerBlockTest, AnOpenFilterGivesExactlyTheUnfilteredSound) {
    const AudioClipRef clip = Tone(3000, 0.2);
    std::vector<std::vector<float>> heard;
    for (const char* group : {"Music", "Sound"}) {
        SCOPED_TRACE(group);
        auto source = Playing(clip, group);
        source->SetPitch(1.37f);
        heard.push_back(out->Render(2000));
        source.reset();  // gives the voice back at once
        out->Render(10);
    }
    EXPECT_GT(Peak(heard[0]), 0.4f);
    EXPECT_EQ(heard[0], heard[1]);
}

TEST_F(MixerBlockTest, AFilteredGroupRingsOutAfterItsLastVoiceAndThenFallsSilent) {
    ASSERT_TRUE(mixer().SetFloat("MusicLowpass", 300));
    out->Render(kRate / 10);  // let the glide finish
    auto music = Playing(Constant(0.5f, kRate), "Music");
    out->Render(kRate / 5);
    music->Stop();
    // The voice fades over one block and is gone; the filter's response carries on from it.
    const auto& lr = out->Render(4 * MixerCore::kBlockFrames);
    float worst = 0;
    for (size_t i = 2; i < lr.size(); i += 2) worst = std::max(worst, std::fabs(lr[i] - lr[i - 2]));
    EXPECT_LT(worst, 0.01f);
    EXPECT_NE(lr[2 * (MixerCore::kBlockFrames + 10)], 0.0f);
    EXPECT_EQ(Peak(out->Render(kRate / 2), kRate / 4), 0.0f);
}

TEST_F(MixerBlockTest, AFilterRingingWithStereoPastKeepsBothSidesWhenOnlyMonoIsLeft) {
    ASSERT_TRUE(mixer().SetFloat("MusicLowpass", 800));
    out->Render(kRate / 10);  // let the glide finish
    auto mono = Playing(Constant(0.3f, kRate), "Music");
    std::vector<float> sides(2 * kRate);
    for (size_t i = 0; i < sides.size(); i += 2) sides[i] = 0.5f, sides[i + 1] = -0.5f;
    auto stereo = Playing(AudioClip::Make("sides", 2, kRate, std::move(sides)), "Music");
    const float leftBefore = out->Render(kRate / 10).end()[-2];
    const float rightBefore = out->Render(1).back();
    ASSERT_NEAR(leftBefore, 0.8f, 1e-3f);
    ASSERT_NEAR(rightBefore, -0.2f, 1e-3f);
    stereo.reset();  // silenced at once: each side glides from its own past to the mono level
    const auto& lr = out->Render(kRate / 10);
    float worst = std::max(std::fabs(lr[0] - leftBefore), std::fabs(lr[1] - rightBefore));
    for (size_t i = 2; i < lr.size(); ++i) worst = std::max(worst, std::fabs(lr[i] - lr[i - 2]));
    EXPECT_LT(worst, 0.1f);
    EXPECT_GT(lr[2 * 3] - lr[2 * 3 + 1], 0.5f);  // still apart just after
    EXPECT_NEAR(lr.end()[-2], 0.3f, 1e-4f);
    EXPECT_NEAR(lr.back(), 0.3f, 1e-4f);
}

TEST_F(MixerBlockTest, ASilencedVoiceKeepsItsPlaceAndComesBackWhereItWouldHaveBeen) {
    struct Case {
        float pitch;
        bool loop;
    };
    // Long enough silence for the fastest loop to wrap and the one-shot to run out meanwhile.
    const Case cases[] = {{1.0f, true}, {0.73f, true}, {2.5f, true}, {1.9f, false}};
    const size_t silent = 12 * MixerCore::kBlockFrames;
    const AudioClipRef clip = Sines(1, 22050, 3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + (c.loop ? " looping" : " once"));
        auto heard = Playing(clip, "Sound", c.loop);
        heard->SetPitch(c.pitch);
        // Silent for several whole blocks, then back to full volume.
        out->Render(100);
        heard->SetVolume(0);
        out->Render(silent);
        heard->SetVolume(1);
        const size_t frames = 4 * MixerCore::kBlockFrames;
        const auto& lr = out->Render(frames);
        const double step = double(c.pitch) * 22050 / kRate;
        const double length = double(clip->frames());
        size_t compared = 0;
        // The second block back is at full volume again.
        for (size_t i = MixerCore::kBlockFrames; i < frames; ++i) {
            double position = double(100 + silent + i) * step;
            if (c.loop) position = std::fmod(position, length);
            if (!c.loop && position >= length - 1) {
                // A one-shot that ran out while silent stays gone.
                ASSERT_EQ(lr[2 * i], 0.0f) << "frame " << i;
                continue;
            }
            if (position >= length - 1) continue;  // the loop's seam reads its first frame
            ASSERT_NEAR(lr[2 * i], Expected(*clip, 0, position), 2e-5) << "frame " << i;
            ++compared;
        }
        EXPECT_EQ(compared > 0, c.loop);
        heard.reset();
        out->Render(MixerCore::kBlockFrames);
    }
}

}  // namespace
}  // namespace engine::test
