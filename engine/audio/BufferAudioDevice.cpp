/*
 * Mixes frames into a reused buffer only when Render is called, and gives silence while no mixer
 * is open.
 */
#include "engine/audio/BufferAudioDevice.h"

#include "engine/audio/MixerCore.h"

namespace engine {

bool BufferAudioDevice::Open(MixerCore& mixer, std::string*) {
    mixer_ = &mixer;
    return true;
}

const std::vector<float>& BufferAudioDevice::Render(size_t frames) {
    // Two values per frame: 4410 frames make 8820 zeros, which remain if there is no mixer.
    out_.assign(2 * frames, 0.0f);
    if (mixer_ && frames > 0) mixer_->Render(out_.data(), frames);
    return out_;
}

int BufferAudioDevice::sampleRate() const {
    return mixer_ ? mixer_->sampleRate() : 0;
}

}  // namespace engine
