// The mixer's groups and exposed parameters, measured on rendered sound.

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Plays tones and constant levels through named mixer groups, sets the exposed parameters by name
// and measures the interleaved stereo that Render returns. Changes glide or ramp in, so checks of
// a settled level look past the start of the render, while the ramp test looks right at it.
// Handles from Playing are scoped to one case, so its voice doesn't sound in the next. The
// validation test renders nothing and edits copies of a mixer description instead.
class MixerDspTest : public AudioTest {};

TEST_F(MixerDspTest, MusicLowpassCutsA2kHzToneAt100HzAndPassesItAt5000Hz) {
    struct Case {
        float cutoff;
        float minRatio, maxRatio;
    };
    // Well above the cut-off, two poles divide the level by the square of the frequency ratio:
    // 2000 / 100 = 20 leaves about 1/400 = 0.0025. A single pole would leave about 0.05 and fail.
    const Case cases[] = {
        {100, 0.0f, 0.01f},  // two-pole: ~-52 dB at 20x the cut-off
        {5000, 0.95f, 1.05f},
    };
    const float sineRms = 0.5f / std::sqrt(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cutoff);
        ASSERT_TRUE(mixer().SetFloat("MusicLowpass", c.cutoff));
        auto music = Playing(Tone(2000, 1.0), "Music");
        // Skip the glide from the previous cut-off and the filter's settling.
        const auto& lr = out->Render(kRate / 2);
        const float ratio = Rms(lr, kRate / 4, kRate / 2) / sineRms;
        EXPECT_GE(ratio, c.minRatio);
        EXPECT_LE(ratio, c.maxRatio);
    }
}

// If the filter reached this group, the tone would drop from 0.354 RMS to about 0.001.
TEST_F(MixerDspTest, LowpassStaysOnTheMusicGroup) {
    ASSERT_TRUE(mixer().SetFloat("MusicLowpass", 100));
    auto sound = Playing(Tone(2000, 1.0), "Sound");
    const auto& lr = out->Render(kRate / 4);
    EXPECT_NEAR(Rms(lr, kRate / 8, kRate / 4), 0.5f / std::sqrt(2.0f), 0.01f);
}

TEST_F(MixerDspTest, MinusEightyDecibelsSilencesItsGroupOnly) {
    struct Case {
        const char* parameter;
        const char* silenced;
        const char* other;
    };
    const Case cases[] = {{"SoundVolume", "Sound", "Music"}, {"MusicVolume", "Music", "Sound"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        // Both groups return to 0 dB first, or the second case would inherit -80 on SoundVolume
        // and its loud group would be mute.
        ASSERT_TRUE(mixer().SetFloat("SoundVolume", 0));
        ASSERT_TRUE(mixer().SetFloat("MusicVolume", 0));
        ASSERT_TRUE(mixer().SetFloat(c.parameter, -80));
        {
            auto quiet = Playing(Tone(440, 1.0), c.silenced);
            // The first block ramps down from full volume; everything after is true silence.
            const auto& lr = out->Render(kRate / 4);
            // Exact zero requires -80 dB to act as mute: as a plain gain of 0.0001 it would leave
            // a peak of 0.00005.
            EXPECT_EQ(Peak(lr, MixerCore::kBlockFrames), 0.0f);
        }
        auto loud = Playing(Tone(440, 1.0), c.other);
        EXPECT_GT(Peak(out->Render(kRate / 4)), 0.49f);
    }
}

TEST_F(MixerDspTest, VolumeParametersAreDecibels) {
    struct Case {
        float db;
        float gain;
    };
    // The gain is 10^(dB / 20), so -20 dB turns 0.8 into 0.08. Two blocks are rendered so that the
    // last sample lies beyond the first block's ramp.
    const Case cases[] = {{0, 1.0f}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-120, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        ASSERT_TRUE(mixer().SetFloat("SoundVolume", c.db));
        auto sound = Playing(Constant(0.8f, kRate), "Sound");
        const auto& lr = out->Render(2 * MixerCore::kBlockFrames);
        EXPECT_NEAR(lr.back(), 0.8f * c.gain, 1e-4f);
    }
}

TEST_F(MixerDspTest, ExposedParametersReadBackAndUnknownNamesFail) {
    float value = 123;
    EXPECT_TRUE(mixer().GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer().SetFloat("MusicLowpass", 100));
    EXPECT_TRUE(mixer().GetFloat("MusicLowpass", value));
    EXPECT_EQ(value, 100.0f);

    // A marker value: a failed GetFloat must leave its output untouched. Names are case-sensitive.
    value = 123;
    EXPECT_FALSE(mixer().GetFloat("MasterVolume", value));
    EXPECT_FALSE(mixer().GetFloat("musicvolume", value));
    EXPECT_EQ(value, 123.0f);
    EXPECT_FALSE(mixer().SetFloat("Lowpass", 5));
}

TEST_F(MixerDspTest, VolumeChangesRampInsteadOfStepping) {
    auto sound = Playing(Constant(0.8f, kRate), "Sound");
    out->Render(100);
    ASSERT_TRUE(mixer().SetFloat("SoundVolume", -80));
    const auto& lr = out->Render(2 * MixerCore::kBlockFrames);
    float worst = 0;
    // Steps by two to compare left samples with left samples. An even ramp from 0.8 to 0 moves 0.8
    // / kBlockFrames per frame; the limit adds 1% for rounding.
    for (size_t i = 2; i < lr.size(); i += 2) worst = std::max(worst, std::fabs(lr[i] - lr[i - 2]));
    EXPECT_LE(worst, 1.01f * 0.8f / MixerCore::kBlockFrames);
    EXPECT_GT(lr[0], 0.7f);
    EXPECT_EQ(Peak(lr, MixerCore::kBlockFrames), 0.0f);
}

TEST_F(MixerDspTest, StackedLoudSoundsSaturateBelowFullScale) {
    AudioSource source;
    float previous = 0;
    for (int layers = 1; layers <= 4; ++layers) {
        SCOPED_TRACE(layers);
        // Earlier layers keep sounding, so the raw sum grows 0.6, 1.2, 1.8, 2.4 while the output
        // must stay within 1.
        source.PlayOneShot(Constant(0.6f, kRate));
        const float level = out->Render(10)[0];
        if (layers == 1) {
            EXPECT_FLOAT_EQ(level, 0.6f);  // below the knee: untouched
        }
        EXPECT_GE(level, previous);  // never folds back
        EXPECT_LE(level, 1.0f);
        if (layers == 2) {
            EXPECT_GT(level, 0.95f);
        }
        previous = level;
    }
}

TEST(MixerDescTest, ValidateNamesTheFault) {
    struct Case {
        const char* what;
        void (*edit)(AudioMixerDesc&);
        const char* expected;
    };
    const Case cases[] = {
        {"parent after child", [](AudioMixerDesc& d) { d.groups[1].parent = "Music"; }, "'Sound'"},
        {"duplicate group", [](AudioMixerDesc& d) { d.groups[2].name = "Sound"; }, "twice"},
        {"unknown group", [](AudioMixerDesc& d) { d.parameters[0].group = "Voice"; }, "'Voice'"},
        {"low-pass without filter", [](AudioMixerDesc& d) { d.parameters[2].group = "Sound"; },
         "low-pass"},
        {"master with parent", [](AudioMixerDesc& d) { d.groups[0].parent = "Sound"; }, "master"},
    };
    // The unedited description must pass, so each failure below comes from its one edit. It also
    // shows that the reason pointer may be null.
    EXPECT_TRUE(TestMixer().Validate(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixerDesc d = TestMixer();
        c.edit(d);
        std::string why;
        EXPECT_FALSE(d.Validate(&why));
        EXPECT_NE(why.find(c.expected), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace engine::test
