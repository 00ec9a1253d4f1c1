#pragma once
// The audio system of a run: the mixer and the output device. Create one at start-up; audio
// sources made afterwards play through it.
//
//   engine::AudioSettings settings;
//   settings.mixer = myMixerDesc;      // groups and parameters; else one master group
//   engine::AudioEngine audio(engine::AudioEngine::CreateOutputDevice(), settings);  // OpenAL / Web Audio
//   audio.AttachToFrameLoop();         // pumps the output once per frame
//   AudioMixerGroup* music = audio.mixer().FindGroup("Music");
//
// Tests pass a BufferAudioDevice and render frames themselves. A device that cannot open is
// replaced by the null device with one log line: the game runs on, silent.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerDesc.h"
#include "engine/audio/MixerCore.h"

namespace engine {

struct AudioSettings {
    int sampleRate = 44100;
    MixerLimits limits;
    AudioMixerDesc mixer = AudioMixerDesc::MasterOnly();
};

class AudioEngine {
public:
    explicit AudioEngine(std::unique_ptr<AudioDevice> device, AudioSettings settings = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The engine sources attach to: the one made last, while it lives.
    static AudioEngine* current();
    // Tells apart engines made one after another at the same address.
    uint32_t generation() const { return generation_; }

    AudioMixer& mixer() { return *mixer_; }
    MixerCore& core() { return *core_; }
    AudioDevice& device() { return *device_; }
    int sampleRate() const { return core_->sampleRate(); }

    // Main thread, once per frame: lets pumped devices mix `seconds` of real time.
    void Pump(double seconds) { device_->Pump(seconds); }
    // Pumps from the frame loop's render phase with the unscaled frame time.
    void AttachToFrameLoop();

    // The platform's sound output: OpenAL on the desktop, Web Audio in the browser.
    static std::unique_ptr<AudioDevice> CreateOutputDevice();

private:
    uint32_t generation_;
    std::unique_ptr<MixerCore> core_;
    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDevice> device_;
    int frameLoopSystem_ = 0;
};

}  // namespace engine
