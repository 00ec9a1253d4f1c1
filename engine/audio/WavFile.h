#pragma once
// WAV files: 16-bit PCM or 32-bit float, mono or stereo.
//
//   engine::AudioClipRef clip = engine::LoadAudioClip("assets/sounds/take.wav");
//   std::string error;
//   if (!engine::SaveWav16("out.wav", *clip, &error)) ...
//
// LoadAudioClip never fails hard: a missing or malformed file logs one error naming the file
// and gives an empty clip (silence), so the game runs on without that sound.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioClipRef LoadAudioClip(const std::string& path);

// Decodes WAV bytes; nullptr with *error set when they are not a playable WAV.
AudioClipRef ParseWav(const uint8_t* data, size_t size, std::string name, std::string* error);

// Writes 16-bit PCM, clamping samples to -1..1.
bool SaveWav16(const std::string& path, const AudioClip& clip, std::string* error);

}  // namespace engine
