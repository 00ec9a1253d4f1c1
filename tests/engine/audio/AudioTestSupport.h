#pragma once
// Shared fixture: an audio engine rendering into memory, and clip and signal helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/BufferAudioDevice.h"

namespace engine::test {

constexpr int kRate = 44100;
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

class AudioTest : public ::testing::Test {
protected:
    explicit AudioTest(MixerLimits limits = {}) {
        auto device = std::make_unique<BufferAudioDevice>();
        out = device.get();
        AudioSettings settings;
        settings.sampleRate = kRate;
        settings.limits = limits;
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
