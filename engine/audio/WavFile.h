#pragma once
// WAV files: 16-bit PCM or 32-bit float, mono or stereo.
//
//   engine::AudioClipRef clip = engine::LoadAudioClip("assets/sounds/take.wav");
//   std::string error;
//   if (!engine::SaveWav16("out.wav", *clip, &error)) ...
//
// LoadAudioClip (AudioClipFile.h) reads WAV and Ogg Vorbis files alike.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFile.h"

namespace engine {

// Decodes WAV bytes; nullptr with *error set when they are not a playable WAV.
AudioClipRef ParseWav(const uint8_t* data, size_t size, std::string name, std::string* error);

// Writes 16-bit PCM, clamping samples to -1..1.
bool SaveWav16(const std::string& path, const AudioClip& clip, std::string* error);

}  // namespace engine
