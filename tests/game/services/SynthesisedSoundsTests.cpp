// The sounds the browser synthesises at start must be the shipped files: the effects sample for
// sample, the music as closely as its lossy Ogg follows the generator.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioClipFile.h"
#include "engine/audio/WavFile.h"
#include "game/services/ScriptableAudio.h"
#include "game/services/SynthesisedSounds.h"

namespace {

using Zavo::Managers::Audio::SynthesisedClip;

std::string AssetsFolder() {
    return engine::AssetsRoot().string() + "/";
}

TEST(SynthesisedSoundsTest, EveryEffectMatchesItsShippedFile) {
    for (const char* file : {"sounds/collect.wav", "sounds/put.wav", "sounds/throw.wav",
                             "sounds/explosion.wav", "sounds/take.wav"}) {
        SCOPED_TRACE(file);
        engine::AudioClipRef made = SynthesisedClip(file);
        engine::AudioClipRef shipped = engine::LoadAudioClip(AssetsFolder() + file);
        ASSERT_NE(made, nullptr);
        ASSERT_GT(shipped->frames(), 0u);
        EXPECT_EQ(made->name(), shipped->name());
        EXPECT_EQ(made->channels(), shipped->channels());
        EXPECT_EQ(made->frequency(), shipped->frequency());
        ASSERT_EQ(made->frames(), shipped->frames());
        // The file holds 16-bit samples: rounding to them, and reading them back as v / 32768,
        // leave under two steps of 16 bits (-84 dB); any change to the synthesis is far more.
        float worst = 0;
        for (size_t i = 0; i < made->samples().size(); ++i)
            worst = std::max(worst, std::fabs(made->samples()[i] - shipped->samples()[i]));
        EXPECT_LE(worst, 2.0f / 32767);
    }
}

TEST(SynthesisedSoundsTest, TheMusicIsTheShippedLoop) {
    engine::AudioClipRef made = SynthesisedClip("sounds/music.ogg");
    engine::AudioClipRef shipped = engine::LoadAudioClip(AssetsFolder() + "sounds/music.ogg");
    ASSERT_NE(made, nullptr);
    ASSERT_GT(shipped->frames(), 0u);
    EXPECT_EQ(made->name(), shipped->name());
    EXPECT_EQ(made->channels(), shipped->channels());
    EXPECT_EQ(made->frequency(), shipped->frequency());
    ASSERT_EQ(made->frames(), shipped->frames());
    // Vorbis coding noise sits well over 20 dB below the music; another tune, or the same one
    // a frame out of step, is far louder than that.
    double music = 0, difference = 0;
    for (size_t i = 0; i < made->samples().size(); ++i) {
        const double m = made->samples()[i], d = m - shipped->samples()[i];
        music += m * m;
        difference += d * d;
    }
    EXPECT_GT(10 * std::log10(music / difference), 20.0);
}

TEST(SynthesisedSoundsTest, OtherFilesAreNotSynthesised) {
    for (const char* file : {"sounds/music.wav", "sounds/take.ogg", "take.wav", "", "sounds/"})
        EXPECT_EQ(SynthesisedClip(file), nullptr) << file;
}

// A build that leaves an effect's file out plays the synthesised effect; a file that is there
// (the desktop's assets, a sound a designer replaced) always wins.
TEST(SynthesisedSoundsTest, LoadingSynthesisesOnlyTheEffectsWhoseFilesAreMissing) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("synth-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "sounds");
    auto replaced = engine::AudioClip::Make("put", 1, 22050, std::vector<float>(441, 0.25f));
    std::string error;
    ASSERT_TRUE(engine::SaveWav16((root / "sounds/put.wav").string(), *replaced, &error)) << error;
    ::setenv("RINGMERGE_ASSETS", root.c_str(), 1);

    Zavo::Managers::Audio::ScriptableAudio table;
    for (const char* file : {"sounds/take.wav", "sounds/put.wav"}) {
        Zavo::Managers::Audio::AudioData d;
        d.audioName = file;
        d.clipFile = file;
        table.audioData.push_back(d);
    }
    Zavo::Managers::Audio::LoadClips(table);
    ::unsetenv("RINGMERGE_ASSETS");
    fs::remove_all(root);

    EXPECT_EQ(table.audioData[0].clip->frames(), SynthesisedClip("sounds/take.wav")->frames());
    EXPECT_EQ(table.audioData[1].clip->frames(), 441u);
}

}  // namespace
