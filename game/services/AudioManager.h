#pragma once
// Plays the game's sounds by identifier and keeps the music looping from start-up. Loudness goes
// through the mixer only: "SoundVolume" and "MusicVolume" (dB; 0 full, -80 silent) and the music's
// low-pass cut-off "MusicLowpass" (Hz): muffled at 100 outside play, open at 5000 while a level
// is played. Fades run on unscaled time, so they go on while the game is paused.
//
//   auto* audio = MainManager::Instance()->AudioManager();
//   audio->PlayAudio(AudioID::Take);          // allocates nothing
//   audio->SetMusicVolume(-80, 0.5f);         // replaces a running music fade
//
// Made in the manager scene after the engine's AudioEngine; its sources are created by
// Initialize, one per identifier, on the manager's node.

#include <map>
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/events/EventArgs.h"
#include "game/services/AudioData.h"
#include "game/services/AudioID.h"
#include "game/services/ScriptableAudio.h"

namespace Zavo::Managers {

class AudioManager : public engine::Component {
public:
    // Authoring, before Initialize. Groups left unset are taken from the running AudioEngine's
    // mixer ("Sound" and "Music").
    void SetScriptableAudio(std::shared_ptr<Audio::ScriptableAudio> table) {
        scriptableAudio = std::move(table);
    }
    void SetMixerGroups(engine::AudioMixerGroup* sound, engine::AudioMixerGroup* music);
    void SetTestAudioID(AudioID id) { testAudioID = id; }

    // Builds the table and sources once; on every call sets the start volumes from the
    // settings, muffles the music and registers the event handlers.
    void Initialize();
    // Music whose decoding was left for later is decoded and started in the first update of a
    // frame after the one that built the table.
    void OnUpdate() override;

    void PlayAudio(AudioID audioEnum);
    void PlayTestAudio();

    void SetSoundVolume(float volume);
    void SetSoundVolume(float volume, float duration);
    void SetMusicVolume(float volume);
    void SetMusicVolume(float volume, float duration);
    void SetMusicLowpass(float cutoffFreq);
    void SetMusicLowpass(float cutoffFreq, float duration);

    void MusicFreqLow(Events::EventArgs* args);
    void MusicFreqHigh(Events::EventArgs* args);

    // Read access (tests, debug overlay).
    Audio::AudioData* Data(AudioID id) const;
    bool IsStarted() const { return isStarted; }
    bool IsInitialized() const { return isInitlialize; }
    // The mixer's present value; false without a mixer.
    bool ReadParameter(const char* name, float& value) const;

private:
    void OnLevelStart(Events::EventArgs* args);
    void OnLevelLoaded(Events::EventArgs* args);
    void OnPause(Events::EventArgs* args);
    void OnResume(Events::EventArgs* args);

    engine::AudioMixer* MixerOf(engine::AudioMixerGroup* group) const;
    void Set(engine::Tween& tween, engine::AudioMixerGroup* group, const char* name, float value);
    void Fade(engine::Tween& tween, engine::AudioMixerGroup* group, const char* name, float to,
              float duration);
    void BuildTable();

    std::shared_ptr<Audio::ScriptableAudio> scriptableAudio;
    AudioID testAudioID = AudioID::Take;
    engine::AudioMixerGroup* soundMixerGroup = nullptr;
    engine::AudioMixerGroup* musicMixerGroup = nullptr;
    uint32_t mixerGeneration = 0;  // of the AudioEngine the groups belong to
    std::map<AudioID, Audio::AudioData*> soundDict;
    bool isInitlialize = false;
    Audio::AudioData* laterMusic = nullptr;  // built with its decoding left for later
    uint64_t laterMusicFrame = 0;            // the frame that built it
    engine::Tween soundTween;
    engine::Tween musicTween;
    engine::Tween musicLowpassTween;
    bool isStarted = false;
};

}  // namespace Zavo::Managers
