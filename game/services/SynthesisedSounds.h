#pragma once
// The sound effects the game can make itself, with the same code that wrote the shipped WAV files
// (tools/soundgen). The browser download leaves those files out (they would be most of its data,
// and WAV does not compress) and the effects are synthesised at start instead: a few milliseconds
// of work for some 80 KB less to download.
//
//   engine::AudioClipRef take = SynthesisedClip("sounds/take.wav");   // nullptr: not an effect

#include <string>

#include "engine/audio/AudioClip.h"

namespace Zavo::Managers::Audio {

// The clip of an effect by its file under assets/ ("sounds/take.wav"), named like a loaded file
// ("take"); nullptr for any other file.
engine::AudioClipRef SynthesisedClip(const std::string& clipFile);

}  // namespace Zavo::Managers::Audio
