/*
 * Keeps three player switches in memory and in step with the key-value store. Initialize replaces
 * the values loaded from JSON with the stored ones and announces the vibration state. After that
 * each setter writes the store and the field, then passes the change on: to the audio manager for
 * sound and music, to the event runner for vibration.
 */
#include "game/services/SettingsManager.h"

#include "engine/assets/DataAsset.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventArgs.h"
#include "game/events/EventManager.h"
#include "game/events/EventRunner.h"
#include "game/services/AudioManager.h"
#include "game/services/SavedValues.h"
#include "game/visuals/RingSymbols.h"

namespace Zavo::Managers {

namespace {
constexpr float kFadeSeconds = 0.5f;

bool ReadSwitch(const char* key) {
    return SavedValues::Switch(GamePrefs::Store(), key);
}
void WriteSwitch(const char* key, bool on) {
    GamePrefs::Store().SetInt(key, on ? 1 : 0);
}

// Null while there is no hub or it has no audio manager; the setters then still store the switch
// and only skip the fade.
AudioManager* HubAudio() {
    MainManager* hub = MainManager::Instance();
    return hub ? hub->AudioManager() : nullptr;
}
}  // namespace

void SettingsManager::Initialize() {
    vibOn = ReadSwitch(kVibrationKey);
    soundFx = ReadSwitch(kSoundFxKey);
    music = ReadSwitch(kMusicKey);
    RingSymbols::ReadStore();
    MainManager* hub = MainManager::Instance();
    if (Events::EventManager* bus = hub ? hub->EventManager() : nullptr) {
        // The payload lives on this stack frame, so a listener must copy the flag and not keep the
        // pointer.
        Events::BoolArgs args(vibOn);
        bus->InvokeEvent(EventTypes::VibrationChange, &args);
    }
}

void SettingsManager::SetSoundFx(bool value) {
    WriteSwitch(kSoundFxKey, value);
    soundFx = value;
    if (AudioManager* audio = HubAudio())
        audio->SetSoundVolume(value ? 0.0f : -80.0f, kFadeSeconds);
}

void SettingsManager::SetMusic(bool value) {
    WriteSwitch(kMusicKey, value);
    music = value;
    if (AudioManager* audio = HubAudio())
        audio->SetMusicVolume(value ? 0.0f : -80.0f, kFadeSeconds);
}

void SettingsManager::ChangeVib(bool newVib) {
    vibOn = newVib;
    WriteSwitch(kVibrationKey, newVib);
    Events::EventRunner::ChangeVibMode(vibOn);
}

void ReadSettingsManager(const engine::JsonReader& json, SettingsManager& out) {
    // A root that is not an object leaves out as it came in, with all three switches on for a
    // fresh SettingsManager.
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"vibOn", "soundFx", "music"});
    json["vibOn"].ReadBool(out.vibOn);
    json["soundFx"].ReadBool(out.soundFx);
    json["music"].ReadBool(out.music);
}

std::optional<SettingsManager> LoadSettingsManager(engine::AssetReport& report) {
    return engine::LoadDataAsset<SettingsManager>(
        engine::ResourceFolder("Managers").FileOf("SettingsManager"), ReadSettingsManager, report);
}

}  // namespace Zavo::Managers
