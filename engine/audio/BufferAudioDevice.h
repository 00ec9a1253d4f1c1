#pragma once
// Renders into memory on request, for tests and offline tools. Frame-loop pumps do nothing, so
// a test decides exactly which frames are mixed.
//
//   auto device = std::make_unique<BufferAudioDevice>();
//   BufferAudioDevice* out = device.get();
//   AudioEngine audio(std::move(device));
//   const std::vector<float>& lr = out->Render(4410);  // interleaved L R of those frames

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class BufferAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "buffer"; }
    bool Open(MixerCore& mixer, std::string* error) override;
    void Close() override { mixer_ = nullptr; }

    // Mixes the next `frames` frames; the result stays valid until the next call.
    const std::vector<float>& Render(size_t frames);
    int sampleRate() const;

private:
    MixerCore* mixer_ = nullptr;
    std::vector<float> out_;
};

}  // namespace engine
