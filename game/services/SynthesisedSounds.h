#pragma once
// The sounds the game can make itself, with the same code that wrote the shipped files
// (tools/soundgen): the effects' WAV files and the music's Ogg loop. The browser download leaves
// those files out (the effects would be most of its data, as WAV does not compress, and the music
// is 47 KB even as Ogg) and the sounds are synthesised at start instead: a few milliseconds for
// the effects and a few tens for the music, about what decoding the Ogg took.
//
//   engine::AudioClipRef take = SynthesisedClip("sounds/take.wav");   // nullptr: not an effect

#include <string>

#include "engine/audio/AudioClip.h"

namespace Zavo::Managers::Audio {

// The clip of an effect or the music by its file under assets/ ("sounds/take.wav",
// "sounds/music.ogg"), named like a loaded file ("take"); nullptr for any other file.
engine::AudioClipRef SynthesisedClip(const std::string& clipFile);

}  // namespace Zavo::Managers::Audio
