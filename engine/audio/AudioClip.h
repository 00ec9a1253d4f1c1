#pragma once
// Decoded sound: 32-bit float PCM, mono or stereo (interleaved), at its own sample rate.
//
//   engine::AudioClipRef take = engine::LoadAudioClip(root + "/assets/sounds/take.wav");
//   if (take->empty()) { ... the file was missing or bad; already logged, plays as silence }
//   auto tone = engine::AudioClip::Make("tone", 1, 44100, std::move(samples));
//
// Clips are immutable once made and shared: sources and the mixer thread hold references.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

    static AudioClipRef Make(std::string name, int channels, int frequency,
                             std::vector<float> samples);
    // A clip with no samples; plays as silence.
    static AudioClipRef Empty(std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    size_t frames() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    double length() const { return frequency_ > 0 ? double(frames()) / frequency_ : 0.0; }
    bool empty() const { return frames() == 0; }
    // Interleaved; frames() * channels() values.
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> samples_;
};

}  // namespace engine
