#pragma once
// Shared fixtures: an audio engine rendering into memory, sound files in a temporary folder,
// and clip and signal helpers.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipFile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/BufferAudioDevice.h"
#include "engine/core/Log.h"

namespace engine::test {

constexpr int kRate = 44100;

// The shipped sounds, with a trailing slash.
inline std::string SoundsFolder() {
    if (const char* root = std::getenv("RINGMERGE_ROOT"))
        return std::string(root) + "/assets/sounds/";
    std::string here = __FILE__;  // <root>/tests/engine/audio/AudioTestSupport.h
    return here.substr(0, here.rfind("/tests/")) + "/assets/sounds/";
}
constexpr float kTwoPi = 6.28318530718f;

inline AudioClipRef Tone(float hz, double seconds, float amplitude = 0.5f, int rate = kRate) {
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(kTwoPi * hz * float(i) / rate);
    return AudioClip::Make("tone", 1, rate, std::move(s));
}

inline AudioClipRef Constant(float value, size_t frames, int rate = kRate) {
    return AudioClip::Make("constant", 1, rate, std::vector<float>(frames, value));
}

// Root-mean-square of the left channel over frames [from, to).
inline float Rms(const std::vector<float>& lr, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(lr[2 * i]) * lr[2 * i];
    return float(std::sqrt(sum / double(to - from)));
}

inline float Peak(const std::vector<float>& lr, size_t from = 0) {
    float peak = 0;
    for (size_t i = 2 * from; i < lr.size(); ++i) peak = std::max(peak, std::fabs(lr[i]));
    return peak;
}

// Frames whose left sample is not zero.
inline size_t SoundingFrames(const std::vector<float>& lr) {
    size_t n = 0;
    for (size_t i = 0; i < lr.size(); i += 2) n += lr[i] != 0.0f;
    return n;
}

// A clip loaded with the warnings and errors it logged.
struct LoggedClip {
    AudioClipRef clip;
    std::vector<std::string> errors;
};

inline LoggedClip LoadLogged(const std::string& path) {
    LoggedClip l;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) l.errors.emplace_back(line);
    });
    l.clip = LoadAudioClip(path);
    return l;
}

// Sound files written to a private temporary folder, removed after each test.
class SoundFileTest : public ::testing::Test {
protected:
    std::string PathFor(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        dir = std::string(tmp ? tmp : "/tmp") + "/ringmerge-sound-" + std::to_string(getpid());
        mkdir(dir.c_str(), 0700);
        std::string path = dir + "/" + name;
        written.push_back(path);
        return path;
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = PathFor(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    // Loading `path` logs exactly one error, naming the file and `reason`, and gives silence.
    static void ExpectRefused(const std::string& path, const std::string& reason) {
        LoggedClip l = LoadLogged(path);
        ASSERT_EQ(l.errors.size(), 1u);
        EXPECT_NE(l.errors[0].find("'" + path + "'"), std::string::npos) << l.errors[0];
        EXPECT_NE(l.errors[0].find(reason), std::string::npos) << l.errors[0];
        ASSERT_NE(l.clip, nullptr);
        EXPECT_TRUE(l.clip->empty());
    }
    void TearDown() override {
        for (const auto& p : written) std::remove(p.c_str());
        if (!dir.empty()) rmdir(dir.c_str());
    }
    std::string dir;
    std::vector<std::string> written;
};

// A mixer shaped like a game's: effects and music under the master, the music behind a low-pass.
inline AudioMixerDesc TestMixer() {
    AudioMixerDesc d;
    d.groups = {{"Master", ""}, {"Sound", "Master"}, {"Music", "Master", true}};
    d.parameters = {
        {"SoundVolume", "Sound", MixerParameterKind::VolumeDecibels, 0},
        {"MusicVolume", "Music", MixerParameterKind::VolumeDecibels, 0},
        {"MusicLowpass", "Music", MixerParameterKind::LowpassHertz, 22000},
    };
    return d;
}

class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(MixerLimits limits = {}) {
        auto device = std::make_unique<BufferAudioDevice>();
        out = device.get();
        AudioSettings settings;
        settings.sampleRate = kRate;
        settings.limits = limits;
        settings.mixer = TestMixer();
        audio = std::make_unique<AudioEngine>(std::move(device), settings);
    }

    AudioMixer& mixer() { return audio->mixer(); }
    AudioMixerGroup* group(const char* name) { return mixer().FindGroup(name); }

    // A source routed to `groupName`, playing `clip` on its own voice.
    std::unique_ptr<AudioSource> Playing(const AudioClipRef& clip, const char* groupName,
                                         bool loop = false) {
        auto s = std::make_unique<AudioSource>();
        s->SetOutputAudioMixerGroup(group(groupName));
        s->SetClip(clip);
        s->SetLoop(loop);
        s->Play();
        return s;
    }

    std::unique_ptr<AudioEngine> audio;
    BufferAudioDevice* out = nullptr;
};

}  // namespace engine::test
