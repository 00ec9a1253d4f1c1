/*
 * Builds clips whose format is valid from construction on: a channel count other than 2 becomes
 * mono, and a rate of zero or less becomes 44100.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 44100),
      samples_(std::move(samples)) {
    // A trailing half frame of a stereo clip cannot be played.
    samples_.resize(samples_.size() - samples_.size() % channels_);
}

AudioClipRef AudioClip::Make(std::string name, int channels, int frequency,
                             std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency,
                                             std::move(samples));
}

AudioClipRef AudioClip::Empty(std::string name) {
    return Make(std::move(name), 1, 44100, {});
}

}  // namespace engine
