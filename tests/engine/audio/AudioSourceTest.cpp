// Sources on the mixer: duration under pitch, one-shots, loops, stop, volume.

#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Sources are configured through their setters, started with Play or PlayOneShot, and heard by
// pulling frames out of the engine. With the AudioTest fixture, out->Render(n) mixes n frames into
// interleaved left and right samples, and the checks read sample values and isPlaying() from
// there. No time passes between calls, so where Render stands among the Play and Stop calls
// decides which sounds overlap. The tests near the end build their own AudioEngine and move time
// with Engine::Step or Pump instead, or look at what construction logs and which mixer groups
// exist.
class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, PitchAndClipRateSetTheDuration) {
    struct Case {
        int clipRate;
        float pitch;
        size_t expectedFrames;
    };
    // A clip of 4410 frames lasts 4410 / (pitch * clipRate / 44100) output frames. At 22050 Hz and
    // pitch 2 the two factors cancel, which gives 4410 again.
    const Case cases[] = {
        {kRate, 1.0f, 4410},
        {kRate, 2.0f, 2205},  // an octave up lasts half as long
        {kRate, 0.5f, 8820},
        {22050, 1.0f, 8820},  // a 22050 Hz clip keeps its real length at 44100 Hz
        {22050, 2.0f, 4410},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clipRate) + " Hz at pitch " + std::to_string(c.pitch));
        AudioSource source;
        source.SetPitch(c.pitch);
        source.SetClip(Constant(0.5f, 4410, c.clipRate));
        source.Play();
        // 20000 frames is well past the longest expected length of 8820, so each clip ends inside
        // this one call and isPlaying() must have turned false by the time it returns.
        const auto& lr = out->Render(20000);
        EXPECT_NEAR(double(SoundingFrames(lr)), double(c.expectedFrames), 1.0);
        EXPECT_FALSE(source.isPlaying());
    }
}

TEST_F(AudioSourceTest, OverlappingOneShotsAddUp) {
    AudioSource source;
    const AudioClipRef clip = Constant(0.25f, 1000);
    source.PlayOneShot(clip);
    // Taken by value, like the two results below, so the three stretches can be compared after
    // later Render calls.
    const auto first = out->Render(500);
    source.PlayOneShot(clip);
    source.PlayOneShot(clip, 0.5f);
    const auto overlap = out->Render(500);
    // The second and third one-shots began at frame 500 and end at 1500. This stretch covers
    // frames 1000 to 1599, so they sound in its first 500 frames and its last frame is silent.
    const auto tail = out->Render(600);

    EXPECT_FLOAT_EQ(first[0], 0.25f);
    EXPECT_FLOAT_EQ(overlap[0], 0.25f + 0.25f + 0.125f);
    EXPECT_FLOAT_EQ(tail[0], 0.25f + 0.125f);  // the first one ended at frame 1000
    EXPECT_FLOAT_EQ(tail[2 * 599], 0.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheSourcesOwnClip) {
    AudioSource source;
    source.SetClip(Constant(0.5f, 10000));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Constant(0.25f, 100));
    EXPECT_FLOAT_EQ(out->Render(50)[0], 0.75f);
    // The one-shot has 50 of its 100 frames left here, so by the end of this stretch the looping
    // clip is alone again. back() is the right sample of the last frame, which a mono clip feeds
    // as well.
    EXPECT_FLOAT_EQ(out->Render(200).back(), 0.5f);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, StereoClipsKeepTheirSidesAndMonoClipsFeedBoth) {
    AudioSource source;
    // Two interleaved stereo frames. With the mono 0.125 added to both sides, the left gives 0.5 +
    // 0.125 = 0.625 and the right -0.25 + 0.125 = -0.125.
    source.PlayOneShot(AudioClip::Make("lr", 2, kRate, {0.5f, -0.25f, 0.5f, -0.25f}));
    source.PlayOneShot(Constant(0.125f, 2));
    const auto& lr = out->Render(2);
    EXPECT_FLOAT_EQ(lr[0], 0.625f);
    EXPECT_FLOAT_EQ(lr[1], -0.125f);
}

TEST_F(AudioSourceTest, SourceVolumeScalesItsClipAndOneShots) {
    struct Case {
        float volume, scale, expected;
    };
    // The expected level is 0.8 * volume * scale, for example 0.8 * 0.5 * 0.5 = 0.2.
    const Case cases[] = {{1, 1, 0.8f}, {0.5f, 1, 0.4f}, {0.5f, 0.5f, 0.2f}, {0, 1, 0}};
    for (const Case& c : cases) {
        // Folds both inputs into one number that differs for each case: 11, 6, 5.5 and 1.
        SCOPED_TRACE(c.volume * 10 + c.scale);
        AudioSource source;
        source.SetVolume(c.volume);
        // Just 10 of the 1000 frames are rendered before the source goes out of scope. The next
        // case expects its own level alone from frame 0, so a destroyed source must not leave its
        // one-shot sounding.
        source.PlayOneShot(Constant(0.8f, 1000), c.scale);
        EXPECT_NEAR(out->Render(10)[0], c.expected, 1e-6f);
    }
}

TEST_F(AudioSourceTest, LoopWrapsWithoutADiscontinuity) {
    // Ten cycles of a cosine in 1050 frames: the last frame flows into the first (1.0), so any
    // wrap that does not join them (silence, a skipped or repeated stretch) shows as a step.
    std::vector<float> wave(1050);
    for (size_t i = 0; i < wave.size(); ++i)
        wave[i] = std::cos(kTwoPi * 10.0f * float(i) / 1050.0f);
    for (float pitch : {1.0f, 1.37f, 0.61f}) {
        SCOPED_TRACE(pitch);
        AudioSource source;
        source.SetPitch(pitch);
        source.SetLoop(true);
        source.SetClip(AudioClip::Make("loop", 1, kRate, wave));
        source.Play();
        // At pitch 0.61 these 5250 output frames read about 3200 clip frames, a little over three
        // passes, so even the slowest case wraps several times.
        const auto& lr = out->Render(5 * 1050);
        // The steepest step of the cosine is 2 * pi * 10 / 1050, about 0.0598 per clip frame. It
        // grows with pitch, as each output frame then covers more of the clip, and 2% is added as
        // slack. At pitch 1.37 the limit is about 0.084.
        const float limit = 1.02f * kTwoPi * 10.0f / 1050.0f * pitch;
        float worst = 0;
        // Compares neighbouring left samples. It starts at frame 1, so the onset from silence is
        // not counted as a step.
        for (size_t i = 2; i < lr.size(); i += 2)
            worst = std::max(worst, std::fabs(lr[i] - lr[i - 2]));
        EXPECT_LE(worst, limit);
        // A full-scale cosine has an RMS of about 0.707, so a stretch of silence would pull the
        // figure below this bound.
        EXPECT_GT(Rms(lr, 0, 5 * 1050), 0.69f);  // still sounding after several wraps
        EXPECT_TRUE(source.isPlaying());
    }
}

TEST_F(AudioSourceTest, StopSilencesWithinOneBlockAndIsPlayingFollows) {
    AudioSource source;
    source.SetClip(Constant(0.5f, kRate));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());  // at once, before the mixer ran
    out->Render(100);
    source.PlayOneShot(Constant(0.5f, kRate));
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // The first block may carry the fade and the second must be exactly zero. Both clips last a
    // full second, so silence here can come only from Stop, not from a clip that ran out.
    const auto& lr = out->Render(2 * MixerCore::kBlockFrames);
    EXPECT_GT(lr[0], 0.0f);  // fades rather than clicks
    EXPECT_EQ(Peak(lr, MixerCore::kBlockFrames), 0.0f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, EmptyClipsAndMissingEngineStaySilent) {
    AudioSource source;
    source.SetClip(AudioClip::Empty("missing"));
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Peak(out->Render(100)), 0.0f);

    // The engine was given the device that out points to, so out must not be used after this.
    audio.reset();
    AudioSource orphan;
    orphan.SetClip(Constant(0.5f, 100));
    orphan.Play();
    EXPECT_FALSE(orphan.isPlaying());
    source.Play();  // its engine is gone: must not touch it
    EXPECT_FALSE(source.isPlaying());
}

class SmallPoolTest : public AudioTest {
protected:
    SmallPoolTest() : AudioTest(MixerLimits{.sources = 2, .oneShotVoices = 2}) {}
};

TEST_F(SmallPoolTest, AFullPoolCutsTheOldestOneShotAndExtraSourcesAreSilent) {
    AudioSource source;
    source.PlayOneShot(Constant(0.1f, 1000));
    out->Render(10);
    source.PlayOneShot(Constant(0.2f, 1000));
    out->Render(10);
    // With two voices, the third one-shot replaces the 0.1 one and leaves 0.2 + 0.4 = 0.6.
    // Refusing the new sound would give 0.3, and mixing all three 0.7.
    source.PlayOneShot(Constant(0.4f, 1000));
    EXPECT_FLOAT_EQ(out->Render(10)[0], 0.6f);

    std::vector<std::string> errors;
    // Installed after the first source exists, so it catches just what creating the next two logs.
    // The second still fits the limit of two and the third causes the single error.
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    AudioSource second;
    AudioSource third;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("all 2 audio sources are in use"), std::string::npos);
    third.PlayOneShot(Constant(0.5f, 1000));
    EXPECT_FALSE(third.isPlaying());
}

// The null output still mixes, in step with the frame loop's real time.
TEST(NullAudioDeviceTest, MixerRunsWithTheFrameLoop) {
    Engine::Reset();
    AudioEngine audio(std::make_unique<NullAudioDevice>());
    audio.AttachToFrameLoop();
    AudioSource source;
    source.PlayOneShot(Constant(0.5f, kRate / 2));                        // half a second
    for (int frame = 0; frame < 24; ++frame) Engine::Step(1.0f / 60.0f);  // 0.4 s
    EXPECT_TRUE(source.isPlaying());
    for (int frame = 0; frame < 12; ++frame) Engine::Step(1.0f / 60.0f);  // 0.6 s
    EXPECT_FALSE(source.isPlaying());
    Engine::Reset();
}

class FailingDevice : public AudioDevice {
public:
    const char* name() const override { return "test"; }
    // The text written to error and the name "test" both have to appear in the line that the
    // engine logs.
    bool Open(MixerCore&, std::string* error) override {
        *error = "no such card";
        return false;
    }
};

TEST(AudioEngineTest, ADeviceThatCannotOpenFallsBackToTheNullOutput) {
    std::vector<std::string> lines;
    // The sink must be in place before the engine is built, because the fallback happens, and is
    // logged, during construction.
    ScopedLogSink sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    AudioEngine audio(std::make_unique<FailingDevice>());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("test output: no such card"), std::string::npos) << lines[0];
    EXPECT_STREQ(audio.device().name(), "null");

    AudioSource source;
    source.PlayOneShot(Constant(0.5f, 441));
    // Pumps 20 ms of sound, twice the 10 ms length of the one-shot, so it can finish only if the
    // replacement output really mixes.
    audio.Pump(0.02);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioEngineTest, WithoutAValidMixerDescItMixesIntoOneMasterGroup) {
    AudioMixerDesc broken = TestMixer();
    broken.groups[1].parent = "Music";  // listed after its child
    struct Case {
        const char* what;
        AudioMixerDesc mixer;
        size_t errors;
    };
    // An absent description is a normal setup and logs nothing, while an invalid one logs a single
    // error that names the offending group.
    const Case cases[] = {{"none given", AudioSettings{}.mixer, 0}, {"an invalid one", broken, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        ScopedLogSink sink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        AudioSettings settings;
        settings.mixer = c.mixer;
        AudioEngine audio(std::make_unique<BufferAudioDevice>(), settings);
        ASSERT_EQ(errors.size(), c.errors);
        if (c.errors) {
            EXPECT_NE(errors[0].find("'Sound'"), std::string::npos) << errors[0];
        }
        EXPECT_NE(audio.mixer().FindGroup("Master"), nullptr);
        // The broken description is dropped as a whole: neither its Sound group nor its
        // SoundVolume parameter survives.
        EXPECT_EQ(audio.mixer().FindGroup("Sound"), nullptr);
        float value = 0;
        EXPECT_FALSE(audio.mixer().GetFloat("SoundVolume", value));
    }
}

}  // namespace
}  // namespace engine::test
