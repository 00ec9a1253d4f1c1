#pragma once
// A sound player on a node: one clip of its own (Play, Stop, loop) plus any number of
// overlapping one-shots, all through the mixer group it is routed to. Made at start-up, it
// takes one of the mixer's fixed source slots; playing afterwards allocates nothing.
//
//   auto* music = node->AddComponent<engine::AudioSource>();
//   music->SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
//   music->SetClip(clip);  music->SetLoop(true);  music->Play();
//   effects->SetPitch(1.25f);  effects->PlayOneShot(take, 0.8f);
//
// Volume 0..1; pitch scales speed and frequency together (2 = an octave up, half as long).
// Without an AudioEngine, or once it is gone, a source is silent and reports not playing.

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipRef& clip() const { return clip_; }
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // nullptr routes to the master group.
    AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // Starts the source's clip from the beginning (restarting it if it plays).
    void Play();
    // Stops the clip and every one-shot of this source, with a short fade.
    void Stop();
    // Plays `clip` on top of whatever this source plays, at volume() x volumeScale.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    bool isPlaying() const;

    void OnDisabled() override { Stop(); }

private:
    AudioMixer* Mixer() const;
    void SendProperties();
    void Send(MixerCommand& command);

    int slot_ = -1;
    uint32_t generation_ = 0;
    uint32_t serial_ = 0;
    bool expectPlaying_ = false;
    AudioClipRef clip_;
    bool loop_ = false;
    float pitch_ = 1;
    float volume_ = 1;
    AudioMixerGroup* group_ = nullptr;
};

}  // namespace engine
