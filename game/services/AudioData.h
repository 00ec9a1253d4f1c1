#pragma once
// One sound of the sound table: its clip, volume and the pitch-stepping rule. A sound replayed
// within MIN_TIME of its last play climbs in pitch by pitchIncrementValue of the range from
// minPitch to maxPitch; a longer gap starts again at minPitch. The clock is game time.
//
//   data.Initialize(source);   // once, with the source the audio manager made for it
//   data.PlaySound();          // a one-shot on that source; overlapping plays mix

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace Zavo::Managers::Audio {

class AudioData {
public:
    static constexpr float MIN_TIME = 0.5f;

    // Authored.
    std::string audioName;
    std::string clipFile;  // under the assets root, e.g. "sounds/take.wav"
    engine::AudioClipRef clip;
    float volume = 1;
    float minPitch = 1;
    float maxPitch = 1;
    float pitchIncrementValue = 0;
    bool picthIncreaseMode = false;
    bool isMusic = false;
    // Loading left clipFile for LoadLaterClip (ScriptableAudio.h); the clip is empty until then.
    bool clipLater = false;

    const std::string& AudioName() const { return audioName; }
    const engine::AudioClipRef& Clip() const { return clip; }
    bool IsMusic() const { return isMusic; }

    void Initialize(engine::AudioSource* audioSource);
    void PlaySound();
    void Reset();

    engine::AudioSource* Source() const { return source.Get(); }
    float CurrentPitch() const { return currentPitch; }
    double LastTime() const { return lastTime; }

private:
    engine::Ref<engine::AudioSource> source;
    float currentPitch = 0;  // step counter; only the applied pitch is clamped
    double lastTime = 0;
};

}  // namespace Zavo::Managers::Audio
