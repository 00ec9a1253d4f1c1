// The shipped sounds: every AudioID has a playable file, clean at its edges, free of clipping
// and offset, and the music loops without a click.

#include <cstdlib>
#include <string>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

std::string SoundsFolder() {
    if (const char* root = std::getenv("RINGMERGE_ROOT"))
        return std::string(root) + "/assets/sounds/";
    std::string here = __FILE__;  // <root>/tests/engine/audio/SoundAssetsTest.cpp
    return here.substr(0, here.rfind("/tests/")) + "/assets/sounds/";
}

struct Loaded {
    AudioClipRef clip;
    std::vector<std::string> errors;
};

Loaded Load(const std::string& file) {
    Loaded l;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) l.errors.emplace_back(line);
    });
    l.clip = LoadAudioClip(SoundsFolder() + file);
    return l;
}

// Largest second difference |s[i+1] - 2 s[i] + s[i-1]| of the looped signal around `at`: a
// click shows as a spike far above what the music's own tones make.
float Curvature(const std::vector<float>& s, size_t at) {
    const size_t n = s.size();
    return std::fabs(s[(at + 1) % n] - 2 * s[at % n] + s[(at + n - 1) % n]);
}

TEST(SoundAssetsTest, EffectsAreCleanShortAndUnclipped) {
    // Indexed like AudioID: Collect, Put, Throw, (Music), Explosion, Take.
    for (const char* file : {"collect.wav", "put.wav", "throw.wav", "explosion.wav", "take.wav"}) {
        SCOPED_TRACE(file);
        Loaded l = Load(file);
        ASSERT_TRUE(l.errors.empty()) << l.errors[0];
        const AudioClip& c = *l.clip;
        EXPECT_EQ(c.channels(), 1);
        EXPECT_EQ(c.frequency(), 22050);
        EXPECT_GT(c.length(), 0.1);
        EXPECT_LT(c.length(), 1.0);
        const auto& s = c.samples();
        float peak = 0;
        double sum = 0;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        EXPECT_LT(peak, 0.95f);
        EXPECT_GT(peak, 0.25f);
        EXPECT_LT(std::fabs(sum / double(s.size())), 0.002);
        EXPECT_EQ(s.front(), 0.0f);  // starts and ends at rest: no click on start or cut-off
        EXPECT_EQ(s.back(), 0.0f);
    }
}

TEST(SoundAssetsTest, MusicIsALongSeamlessLoop) {
    Loaded l = Load("music.wav");
    ASSERT_TRUE(l.errors.empty()) << l.errors[0];
    const auto& s = l.clip->samples();
    EXPECT_GE(l.clip->length(), 20.0);
    float body = 0;
    for (size_t i = 1; i + 1 < s.size(); ++i) body = std::max(body, Curvature(s, i));
    EXPECT_LE(Curvature(s, 0), body);             // first sample, seen from the end
    EXPECT_LE(Curvature(s, s.size() - 1), body);  // last sample, seen from the start
    EXPECT_LT(body, 0.1f);                        // and no clicks inside either
}

}  // namespace
}  // namespace engine::test
