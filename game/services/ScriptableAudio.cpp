/*
 * Reads the sound table and gives its entries their clips. LoadScriptableAudio parses the JSON
 * first and then runs LoadClips, which loads each clip at once or, for music asked to wait, puts
 * in an empty clip and sets clipLater. LoadLaterClip finishes such an entry through the same
 * LoadClip path.
 */
#include "game/services/ScriptableAudio.h"

#include <filesystem>
#include <string>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/DataAsset.h"
#include "engine/audio/WavFile.h"
#include "game/services/AudioID.h"
#include "game/services/SynthesisedSounds.h"

namespace Zavo::Managers::Audio {

void ReadScriptableAudio(const engine::JsonReader& json, ScriptableAudio& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"audioData"});
    const engine::JsonReader entries = json["audioData"];
    entries.ForEach([&](const engine::JsonReader& entry, size_t) {
        Audio::AudioData data;
        if (entry.ExpectObject()) {
            entry.WarnUnknownFields({"audioName", "clip", "volume", "minPitch", "maxPitch",
                                     "pitchIncrementValue", "picthIncreaseMode", "isMusic"});
            entry["audioName"].ReadString(data.audioName);
            entry["clip"].ReadAssetPath(data.clipFile);
            // Ranges are checked only when ReadFloat returns true, so a default left in place is
            // not judged. A volume of 0 or 1 is accepted, a pitch of 0 is not.
            if (entry["volume"].ReadFloat(data.volume) && (data.volume < 0 || data.volume > 1))
                entry["volume"].Expected("a volume from 0 to 1");
            if (entry["minPitch"].ReadFloat(data.minPitch) && data.minPitch <= 0)
                entry["minPitch"].Expected("a pitch above 0");
            if (entry["maxPitch"].ReadFloat(data.maxPitch) && data.maxPitch <= 0)
                entry["maxPitch"].Expected("a pitch above 0");
            entry["pitchIncrementValue"].ReadFloat(data.pitchIncrementValue);
            entry["picthIncreaseMode"].ReadBool(data.picthIncreaseMode);
            entry["isMusic"].ReadBool(data.isMusic);
        }
        // Added even when the row is not an object, because a row's position is its AudioID:
        // dropping row 2 would give its identifier the sound of row 3.
        out.audioData.push_back(std::move(data));
    });
    // Only a short table is warned about; when the audioData field is absent altogether, this
    // warning is skipped.
    if (entries.Exists() && out.audioData.size() < kAudioIDCount)
        entries.Warning("expected an entry for each of the " + std::to_string(kAudioIDCount) +
                        " sounds, found " + std::to_string(out.audioData.size()) +
                        "; the missing sounds are silent");
}

namespace {

void LoadClip(Audio::AudioData& data) {
    if (data.clipFile.empty()) {
        data.clip = engine::AudioClip::Empty(data.audioName);
        return;
    }
    const std::filesystem::path file = engine::AssetsRoot() / data.clipFile;
    // The browser ships the effects as the code that makes them, not as files.
    std::error_code missing;
    // The error_code overload does not throw, and a failed check counts as not found. A file on
    // disk wins over a synthesised clip; with neither, the path still goes to LoadAudioClip below.
    if (!std::filesystem::exists(file, missing)) {
        if (engine::AudioClipRef made = SynthesisedClip(data.clipFile)) {
            data.clip = std::move(made);
            return;
        }
    }
    data.clip = engine::LoadAudioClip(file.string());
}

}  // namespace

void LoadClips(ScriptableAudio& table, MusicDecode music) {
    for (Audio::AudioData& data : table.audioData) {
        // Assigned on every call, so loading again with WithTable clears an earlier mark. Music
        // without a file is not deferred, as there is nothing to decode.
        data.clipLater = music == MusicDecode::Later && data.isMusic && !data.clipFile.empty();
        if (data.clipLater)
            data.clip = engine::AudioClip::Empty(data.audioName);
        else
            LoadClip(data);
    }
}

bool LoadLaterClip(AudioData& data) {
    if (!data.clipLater) return false;
    // Cleared before loading, so a second call for the same entry returns false and does not
    // decode again.
    data.clipLater = false;
    LoadClip(data);
    return true;
}

std::shared_ptr<ScriptableAudio> LoadScriptableAudio(engine::AssetReport& report,
                                                     MusicDecode music) {
    auto table = engine::LoadDataAsset<ScriptableAudio>(
        engine::ResourceFolder("Audio").FileOf("ScriptableAudio"), ReadScriptableAudio, report);
    if (!table) return nullptr;
    auto shared = std::make_shared<ScriptableAudio>(std::move(*table));
    LoadClips(*shared, music);
    return shared;
}

}  // namespace Zavo::Managers::Audio
