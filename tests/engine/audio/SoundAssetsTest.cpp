// The shipped sounds: every AudioID has a playable file, clean at its edges, free of clipping
// and offset, and the music loops without a click.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/audio/AudioTestSupport.h"
#include "tools/soundgen/Music.h"

namespace engine::test {
namespace {

LoggedClip Load(const std::string& file) {
    return LoadLogged(SoundsFolder() + file);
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
        LoggedClip l = Load(file);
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

// The music ships as Ogg Vorbis: lossy, so it is held against what the generator makes.
TEST(SoundAssetsTest, MusicDecodesToTheGeneratorsLoop) {
    LoggedClip l = Load("music.ogg");
    ASSERT_TRUE(l.errors.empty()) << l.errors[0];
    const AudioClip& c = *l.clip;
    const soundgen::Buffer source = soundgen::MakeMusic();
    EXPECT_EQ(c.channels(), 1);
    EXPECT_EQ(c.frequency(), soundgen::kRate);
    // Exactly the loop: no block padding at the end, no encoder lead-in at the start.
    ASSERT_EQ(c.frames(), source.size());
    const auto& d = c.samples();
    double sourceEnergy = 0, decodedEnergy = 0, errorEnergy = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        sourceEnergy += double(source[i]) * source[i];
        decodedEnergy += double(d[i]) * d[i];
        errorEnergy += double(d[i] - source[i]) * (d[i] - source[i]);
    }
    EXPECT_NEAR(10 * std::log10(decodedEnergy / sourceEnergy), 0.0, 0.5);  // as loud, in dB
    // Sample-aligned: shifted by a single frame, the difference is less than 20 dB below it.
    EXPECT_GT(10 * std::log10(sourceEnergy / errorEnergy), 20.0);
}

TEST(SoundAssetsTest, MusicIsALongSeamlessLoop) {
    LoggedClip l = Load("music.ogg");
    ASSERT_TRUE(l.errors.empty()) << l.errors[0];
    const auto& s = l.clip->samples();
    ASSERT_GT(s.size(), 2u);
    EXPECT_GE(l.clip->length(), 20.0);
    // The step from the last sample to the first is one the music makes all the time: within
    // the 99th percentile of its sample-to-sample changes.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
    const float usualStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), usualStep);
    float body = 0;
    for (size_t i = 1; i + 1 < s.size(); ++i) body = std::max(body, Curvature(s, i));
    EXPECT_LE(Curvature(s, 0), body);             // first sample, seen from the end
    EXPECT_LE(Curvature(s, s.size() - 1), body);  // last sample, seen from the start
    EXPECT_LT(body, 0.1f);                        // and no clicks inside either
}

}  // namespace
}  // namespace engine::test
