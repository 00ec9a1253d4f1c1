#pragma once
// The authored sound table (assets/Audio/ScriptableAudio.json): entry i is the sound of AudioID i.
// Loading reads the clips too; a missing or broken sound file is one error naming it and that
// sound plays as silence.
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
// Loads every entry's clip from the assets root.
void LoadClips(ScriptableAudio& table);
std::shared_ptr<ScriptableAudio> LoadScriptableAudio(engine::AssetReport& report);

}  // namespace Zavo::Managers::Audio
