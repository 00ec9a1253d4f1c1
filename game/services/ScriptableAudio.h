#pragma once
// The authored sound table (assets/Audio/ScriptableAudio.json): entry i is the sound of AudioID i.
// Loading reads the clips too (the music may wait, see MusicDecode); a missing or broken sound file
// is one error naming it and that sound plays as silence.
//
//   engine::AssetReport report;
//   auto table = LoadScriptableAudio(report);
//   if (!table) report.Log();

#include <memory>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "game/services/AudioData.h"

namespace Zavo::Managers::Audio {

class ScriptableAudio {
public:
    std::vector<Audio::AudioData> audioData;

    std::vector<Audio::AudioData>& AudioData() { return audioData; }
};

// Fields only; clips are left empty.
void ReadScriptableAudio(const engine::JsonReader& json, ScriptableAudio& out);
// When the music is decoded: with the rest of the table, or later by LoadLaterClip (the game's
// start: the music is seconds of sound to decode, and nothing hears it before the first touch).
enum class MusicDecode { WithTable, Later };

// Loads every entry's clip from the assets root; music entries only are marked clipLater when
// asked to wait.
void LoadClips(ScriptableAudio& table, MusicDecode music = MusicDecode::WithTable);
std::shared_ptr<ScriptableAudio> LoadScriptableAudio(engine::AssetReport& report,
                                                     MusicDecode music = MusicDecode::WithTable);
// Decodes the clip of an entry marked clipLater; false (and nothing done) for any other entry.
bool LoadLaterClip(AudioData& data);

}  // namespace Zavo::Managers::Audio
