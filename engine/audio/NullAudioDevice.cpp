#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/MixerCore.h"

namespace engine {
namespace {
// A long stall (debugger, loading) is not caught up: nobody hears the backlog anyway.
constexpr double kMaxPumpSeconds = 0.25;
}  // namespace

bool NullAudioDevice::Open(MixerCore& mixer, std::string*) {
    mixer_ = &mixer;
    owedFrames_ = 0;
    scratch_.assign(2 * MixerCore::kBlockFrames * 4, 0.0f);
    return true;
}

void NullAudioDevice::Pump(double seconds) {
    if (!mixer_ || !(seconds > 0)) return;
    owedFrames_ += std::min(seconds, kMaxPumpSeconds) * mixer_->sampleRate();
    const size_t chunk = scratch_.size() / 2;
    while (owedFrames_ >= 1.0) {
        const size_t n = std::min(chunk, size_t(owedFrames_));
        mixer_->Render(scratch_.data(), n);
        owedFrames_ -= double(n);
    }
}

}  // namespace engine
