/*
 * Plays the game's sounds and steers the volume and muffling of the music. Initialize gives the
 * entries of the sound table an audio source, applies the player's settings to the mixer and
 * subscribes to level and pause events, which then fade the music's lowpass between muffled and
 * open. Volume and lowpass changes go through Set or Fade, which share one tween per parameter, so
 * a new change replaces a running one. Mixer groups are used only while the audio engine they came
 * from is the current one.
 */
#include "game/services/AudioManager.h"

#include <string>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "game/app/MainManager.h"
#include "game/events/EventCallback.h"
#include "game/events/EventManager.h"
#include "game/services/SettingsManager.h"

namespace Zavo::Managers {

using Events::EventAction;

namespace {
constexpr const char* kSoundVolume = "SoundVolume";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kMusicLowpass = "MusicLowpass";
constexpr float kFull = 0;
constexpr float kSilent = -80;
constexpr float kMuffled = 100;
constexpr float kOpen = 5000;
}  // namespace

// The engine's generation is stored with the groups, and MixerOf compares it later to tell whether
// they still belong to the running engine. Call this again after the engine has been replaced.
void AudioManager::SetMixerGroups(engine::AudioMixerGroup* sound, engine::AudioMixerGroup* music) {
    soundMixerGroup = sound;
    musicMixerGroup = music;
    engine::AudioEngine* audio = engine::AudioEngine::current();
    mixerGeneration = audio ? audio->generation() : 0;
}

// The groups and the sound table are set up on the first call alone; the volumes and the lowpass
// are applied on later calls as well.
void AudioManager::Initialize() {
    if (!isInitlialize) {
        isInitlialize = true;
        // Groups handed over beforehand through SetMixerGroups are kept; the mixer is searched
        // only when neither is set.
        if (!soundMixerGroup && !musicMixerGroup)
            if (engine::AudioEngine* audio = engine::AudioEngine::current()) {
                SetMixerGroups(audio->mixer().FindGroup("Sound"),
                               audio->mixer().FindGroup("Music"));
                if (!soundMixerGroup || !musicMixerGroup)
                    engine::Log::Error(
                        "AudioManager: the audio engine's mixer has no 'Sound' and 'Music' "
                        "groups (make it with Audio::GameAudioSettings()); volumes cannot be set");
            }
        if (!engine::AudioEngine::current())
            engine::Log::Error("AudioManager: no audio engine is running; the game is silent");
        BuildTable();
    }

    MainManager* hub = MainManager::Instance();
    SettingsManager* settings = hub ? hub->SettingsManager() : nullptr;
    // Without a hub or settings, both sound and music count as switched on.
    const bool soundOn = settings ? settings->SoundFx() : true;
    const bool musicOn = settings ? settings->Music() : true;
    SetSoundVolume(soundOn ? kFull : kSilent);
    SetMusicVolume(musicOn ? kFull : kSilent);
    // The music starts out muffled and opens when LevelStart arrives.
    SetMusicLowpass(kMuffled);

    Events::EventManager* bus = hub ? hub->EventManager() : nullptr;
    // The volumes are already set at this point, so sounds still play without a bus.
    if (!bus) {
        engine::Log::Error("AudioManager: no event bus; the music does not follow the level");
        return;
    }
    bus->Register(EventTypes::LevelStart, EventAction::Bind<&AudioManager::OnLevelStart>(this),
                  false);
    bus->Register(EventTypes::LevelFail, EventAction::Bind<&AudioManager::MusicFreqLow>(this),
                  false);
    bus->Register(EventTypes::LevelSuccess, EventAction::Bind<&AudioManager::MusicFreqLow>(this),
                  false);
    bus->Register(EventTypes::OnRestartClick, EventAction::Bind<&AudioManager::MusicFreqLow>(this),
                  false);
    bus->Register(EventTypes::LevelLoaded, EventAction::Bind<&AudioManager::OnLevelLoaded>(this),
                  false);
    bus->Register(EventTypes::OnPause, EventAction::Bind<&AudioManager::OnPause>(this), false);
    bus->Register(EventTypes::OnResume, EventAction::Bind<&AudioManager::OnResume>(this), false);
}

// soundDict keeps pointers into the table's audioData, so that array must not be resized or moved
// while this manager is in use.
void AudioManager::BuildTable() {
    const size_t entries = scriptableAudio ? scriptableAudio->audioData.size() : 0;
    if (entries < kAudioIDCount)
        engine::Log::Error("AudioManager: the sound table has " + std::to_string(entries) +
                           " entries for " + std::to_string(kAudioIDCount) +
                           " sounds; the missing sounds are silent");
    // Stops at the shorter of the two counts. With four entries, the identifiers 0 to 3 get a
    // source and PlayAudio ignores Explosion and Take; entries past the sixth are not used.
    for (size_t i = 0; i < kAudioIDCount && i < entries; ++i) {
        const auto id = static_cast<AudioID>(i);
        Audio::AudioData& data = scriptableAudio->audioData[i];
        soundDict[id] = &data;
        auto* source = node()->AddComponent<engine::AudioSource>();
        data.Initialize(source);
        // Music runs as a looping clip on its source, whereas the other sounds are played as
        // one-shots, which bring their clip with them and need none set here.
        if (data.IsMusic()) {
            source->SetOutputAudioMixerGroup(musicMixerGroup);
            source->SetLoop(true);
            if (data.clipLater) {
                // The clip is not loaded yet, so playback is left to OnUpdate, and the frame
                // number tells it when to begin.
                laterMusic = &data;
                laterMusicFrame = engine::Time::frameCount();
            } else {
                source->SetClip(data.Clip());
                source->Play();
            }
        } else {
            source->SetOutputAudioMixerGroup(soundMixerGroup);
        }
    }
}

void AudioManager::OnUpdate() {
    // Waits for a later frame than the one that built the table: built in frame 10, the music
    // loads in frame 11 at the earliest, which keeps the load out of the start-up frame.
    if (!laterMusic || engine::Time::frameCount() <= laterMusicFrame) return;
    // The pointer is cleared before loading, so the load is tried once and later updates return at
    // the check above.
    Audio::AudioData& music = *std::exchange(laterMusic, nullptr);
    Audio::LoadLaterClip(music);
    if (engine::AudioSource* source = music.Source()) {
        source->SetClip(music.Clip());
        source->Play();
    }
}

// A sound without an entry in the table is passed over silently.
void AudioManager::PlayAudio(AudioID audioEnum) {
    auto it = soundDict.find(audioEnum);
    if (it != soundDict.end()) it->second->PlaySound();
}

void AudioManager::PlayTestAudio() {
    PlayAudio(testAudioID);
}

Audio::AudioData* AudioManager::Data(AudioID id) const {
    auto it = soundDict.find(id);
    return it == soundDict.end() ? nullptr : it->second;
}

engine::AudioMixer* AudioManager::MixerOf(engine::AudioMixerGroup* group) const {
    // Groups belong to one AudioEngine; once it is gone (or replaced) they are not touched.
    engine::AudioEngine* audio = engine::AudioEngine::current();
    if (!group || !audio || audio->generation() != mixerGeneration) return nullptr;
    return group->audioMixer();
}

// Returns false when there is no usable mixer or the mixer cannot read the parameter. Names are
// compared as text, and a name other than the sound volume's is looked up through the music group.
bool AudioManager::ReadParameter(const char* name, float& value) const {
    engine::AudioMixerGroup* group =
        std::string_view(name) == kSoundVolume ? soundMixerGroup : musicMixerGroup;
    engine::AudioMixer* mixer = MixerOf(group);
    return mixer && mixer->GetFloat(name, value);
}

void AudioManager::Set(engine::Tween& tween, engine::AudioMixerGroup* group, const char* name,
                       float value) {
    // A fade still running would overwrite the value set below with its next step.
    tween.Kill(false);
    if (engine::AudioMixer* mixer = MixerOf(group)) mixer->SetFloat(name, value);
}

// Starts from the parameter's present value rather than the old fade's target, so there is no jump
// when directions change: a lowpass fade from 100 to 5000 that is interrupted at 2550 heads back
// from 2550. The tween keeps the `name` pointer, so the text must outlive the fade, as the
// constants above do.
void AudioManager::Fade(engine::Tween& tween, engine::AudioMixerGroup* group, const char* name,
                        float to, float duration) {
    tween.Kill(false);
    float from = 0;  // a parameter that cannot be read fades from 0
    if (engine::AudioMixer* mixer = MixerOf(group))
        if (!mixer->GetFloat(name, from)) from = 0;
    // The mixer is looked up again at each step, so a fade that outlives the audio engine stops
    // writing to it. Unscaled time keeps the fade moving when game time is slowed or stopped, and
    // the link ties the tween to this component, which the callback uses through `this`.
    tween = engine::Tween::Value(from, to, duration,
                                 [this, group, name](float value) {
                                     if (engine::AudioMixer* m = MixerOf(group))
                                         m->SetFloat(name, value);
                                 })
                .SetTimeMode(engine::TimeMode::Unscaled)
                .SetLink(this);
}

void AudioManager::SetSoundVolume(float volume) {
    Set(soundTween, soundMixerGroup, kSoundVolume, volume);
}
void AudioManager::SetSoundVolume(float volume, float duration) {
    Fade(soundTween, soundMixerGroup, kSoundVolume, volume, duration);
}
void AudioManager::SetMusicVolume(float volume) {
    Set(musicTween, musicMixerGroup, kMusicVolume, volume);
}
void AudioManager::SetMusicVolume(float volume, float duration) {
    Fade(musicTween, musicMixerGroup, kMusicVolume, volume, duration);
}
void AudioManager::SetMusicLowpass(float cutoffFreq) {
    Set(musicLowpassTween, musicMixerGroup, kMusicLowpass, cutoffFreq);
}
void AudioManager::SetMusicLowpass(float cutoffFreq, float duration) {
    Fade(musicLowpassTween, musicMixerGroup, kMusicLowpass, cutoffFreq, duration);
}

void AudioManager::MusicFreqLow(Events::EventArgs*) {
    SetMusicLowpass(kMuffled, 1);
}
void AudioManager::MusicFreqHigh(Events::EventArgs*) {
    SetMusicLowpass(kOpen, 1);
}

// From here until the next LevelLoaded, pausing and resuming may change the lowpass; failing or
// completing the level does not clear the flag.
void AudioManager::OnLevelStart(Events::EventArgs*) {
    SetMusicLowpass(kOpen, 1);
    isStarted = true;
}

void AudioManager::OnLevelLoaded(Events::EventArgs*) {
    isStarted = false;
}

void AudioManager::OnPause(Events::EventArgs*) {
    if (isStarted) SetMusicLowpass(kMuffled, 1);
}

// Without the check, resuming before the level has started would open the music too early.
void AudioManager::OnResume(Events::EventArgs*) {
    if (isStarted) SetMusicLowpass(kOpen, 1);
}

}  // namespace Zavo::Managers
