#pragma once
// Loads a sound file into a clip, whatever its format (WAV or Ogg Vorbis, told by its content).
//
//   engine::AudioClipRef take = engine::LoadAudioClip("assets/sounds/take.wav");
//   engine::AudioClipRef music = engine::LoadAudioClip("assets/sounds/music.ogg");
//
// Never fails hard: a missing or malformed file logs one error naming the file and gives an
// empty clip (silence), so the game runs on without that sound.

#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioClipRef LoadAudioClip(const std::string& path);

}  // namespace engine
