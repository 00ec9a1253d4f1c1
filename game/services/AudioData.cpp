/*
 * Plays one sound through a source it refers to, raising the pitch on quick repeats; Initialize
 * must supply the source first.
 */
#include "game/services/AudioData.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Zavo::Managers::Audio {

void AudioData::Initialize(engine::AudioSource* audioSource) {
    source = audioSource;
    lastTime = engine::Time::time();
    currentPitch = 0;
    if (audioSource) {
        audioSource->SetPitch(minPitch);
        audioSource->SetVolume(volume);
    }
}

void AudioData::PlaySound() {
    engine::AudioSource* s = source.Get();
    if (picthIncreaseMode) {
        const double now = engine::Time::time();
        if (now - lastTime < MIN_TIME) {
            // With a step of 0.25 and a range of 1 to 2, quick repeats play at 1.25, 1.5, 1.75,
            // then stay at 2. A first play within MIN_TIME of Initialize climbs too.
            currentPitch += pitchIncrementValue;
            if (s)
                s->SetPitch(minPitch +
                            std::clamp(currentPitch, 0.0f, 1.0f) * (maxPitch - minPitch));
        } else {
            Reset();
        }
        lastTime = now;
    }
    if (s) s->PlayOneShot(clip, volume);
}

void AudioData::Reset() {
    currentPitch = 0;
    if (engine::AudioSource* s = source.Get()) s->SetPitch(minPitch);
}

}  // namespace Zavo::Managers::Audio
