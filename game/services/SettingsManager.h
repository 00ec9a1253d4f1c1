#pragma once
// The player's three switches: vibration, sound effects and music. Read from the key-value store
// at start-up ("VibrationState", "SoundFxState", "MusicState": 1 on, anything else off, absent
// on), written back at each change; a sound or music change fades the mixer volume over 0.5 s.
// Initialize also reads the rings' "Symbols" switch, which RingSymbols keeps.
//
//   auto* settings = MainManager::Instance()->SettingsManager();
//   settings->SetMusic(false);    // stored, and the music fades to -80 dB
//   settings->ChangeVib(true);    // stored, and VibrationChange is raised

#include <optional>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"

namespace Zavo::Managers {

class SettingsManager {
public:
    static constexpr const char* kVibrationKey = "VibrationState";
    static constexpr const char* kSoundFxKey = "SoundFxState";
    static constexpr const char* kMusicKey = "MusicState";

    // Reads the switches (the symbols one too) and raises VibrationChange. After the bus exists,
    // before the audio.
    void Initialize();

    bool VibOn() const { return vibOn; }
    bool SoundFx() const { return soundFx; }
    void SetSoundFx(bool value);
    bool Music() const { return music; }
    void SetMusic(bool value);
    void ChangeVib(bool newVib);

private:
    friend void ReadSettingsManager(const engine::JsonReader& json, SettingsManager& out);

    bool vibOn = true;
    bool soundFx = true;
    bool music = true;
};

// assets/Managers/SettingsManager.json: the switches before the store is read.
void ReadSettingsManager(const engine::JsonReader& json, SettingsManager& out);
std::optional<SettingsManager> LoadSettingsManager(engine::AssetReport& report);

}  // namespace Zavo::Managers
