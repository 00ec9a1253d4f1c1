#pragma once
// Sound output on the desktop through OpenAL: a streaming source fed with a ring of queued buffers
// that the mixer fills, kept topped up by a device thread. The browser has WebAudioDevice.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenALAudioDevice : public AudioDevice {
public:
    ~OpenALAudioDevice() override { Close(); }
    const char* name() const override { return "OpenAL"; }
    bool Open(MixerCore& mixer, std::string* error) override;
    void Close() override;

private:
    static constexpr int kMaxBuffers = 8;

    void Refill();
    void Fill(unsigned int buffer);
    void Release();

    MixerCore* mixer_ = nullptr;
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned int source_ = 0;
    unsigned int buffers_[kMaxBuffers] = {};
    int bufferCount_ = 0;
    size_t bufferFrames_ = 0;
    std::vector<float> mix_;
    std::vector<int16_t> pcm_;
    std::thread thread_;
    std::atomic<bool> running_{false};
};

}  // namespace engine
