#pragma once
// No sound output, but the mixer still runs in time with the frame loop: voices end, loops
// wrap and sources report playing exactly as with a real device. For headless runs, and the
// fallback when no output device opens.

#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "null"; }
    bool Open(MixerCore& mixer, std::string* error) override;
    void Pump(double seconds) override;
    void Close() override { mixer_ = nullptr; }

private:
    MixerCore* mixer_ = nullptr;
    double owedFrames_ = 0;
    std::vector<float> scratch_;
};

}  // namespace engine
