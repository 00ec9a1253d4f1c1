#pragma once
// The game's audio mixer: Master <- "Sound" (effects, "SoundVolume") and "Music" ("MusicVolume",
// and "MusicLowpass" on the music's low-pass filter). AudioManager plays through these groups
// and fades these parameters, so every AudioEngine the game runs on is made with it.
//
//   engine::AudioEngine audio(engine::AudioEngine::CreateOutputDevice(),
//                             Zavo::Managers::Audio::GameAudioSettings());

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixerDesc.h"

namespace Zavo::Managers::Audio {

engine::AudioMixerDesc GameMixerDesc();
// Default engine settings with the game's mixer.
engine::AudioSettings GameAudioSettings();

}  // namespace Zavo::Managers::Audio
