#pragma once
// One request from the main thread to the mixer, passed through a lock-free queue.

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class MixerCommandType : uint8_t {
    None,
    SourceProperties,  // volume, pitch, loop, group of a source
    Play,              // (re)start the source's own voice with clip
    Stop,              // fade out the source's voice and its one-shots
    PlayOneShot,       // clip on a pooled voice, scaled by value
    SetParameter,      // exposed parameter `index` = value
    ReleaseSource,     // silence the source at once; its slot is free again
};

struct MixerCommand {
    MixerCommandType type = MixerCommandType::None;
    bool loop = false;
    int16_t source = -1;
    int16_t index = -1;   // group of a source, or parameter
    uint32_t serial = 0;  // per source, lets the main thread see when the mixer caught up
    float volume = 1;
    float pitch = 1;
    float value = 0;
    AudioClipRef clip;
};

}  // namespace engine
