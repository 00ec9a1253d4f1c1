/*
 * Plays clips by sending commands to the mixer from a slot taken at construction. Property setters
 * send the whole set of volume, pitch, loop and group, while Play, Stop and PlayOneShot each raise
 * a serial number. isPlaying compares that serial with the one the core has applied, to bridge the
 * time a command spends waiting. A source without a slot or with its engine gone sends nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::AudioSource() {
    AudioEngine* audio = AudioEngine::current();
    // Without an engine slot_ stays -1, and creating one later does not attach this source.
    if (!audio) return;
    slot_ = audio->mixer().AcquireSource();
    if (slot_ < 0) {
        Log::Error("Audio: all " + std::to_string(audio->core().sourceCount()) +
                   " audio sources are in use; a new source stays silent");
        return;
    }
    generation_ = audio->generation();
    group_ = audio->mixer().masterGroup();
    SendProperties();
}

AudioSource::~AudioSource() {
    if (AudioMixer* mixer = Mixer()) {
        MixerCommand c;
        // Sent before the slot is freed, so it goes out ahead of whatever the slot's next owner
        // sends.
        c.type = MixerCommandType::ReleaseSource;
        Send(c);
        mixer->ReleaseSource(slot_);
    }
}

AudioMixer* AudioSource::Mixer() const {
    AudioEngine* audio = AudioEngine::current();
    // The generation must match because slot_ and group_ belong to the engine that handed them
    // out; in a newer engine the same slot number may be another source's.
    if (slot_ < 0 || !audio || audio->generation() != generation_) return nullptr;
    return &audio->mixer();
}

void AudioSource::Send(MixerCommand& c) {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    c.source = int16_t(slot_);
    c.serial = serial_;
    mixer->Send(c);
}

void AudioSource::SendProperties() {
    MixerCommand c;
    c.type = MixerCommandType::SourceProperties;
    c.volume = volume_;
    c.pitch = pitch_;
    c.loop = loop_;
    // Index 0 is the master group, used when no group is set.
    c.index = int16_t(group_ ? group_->index() : 0);
    Send(c);
}

void AudioSource::SetLoop(bool loop) {
    if (loop_ == loop) return;
    loop_ = loop;
    SendProperties();
}

void AudioSource::SetPitch(float pitch) {
    if (pitch_ == pitch) return;
    pitch_ = pitch;
    SendProperties();
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume_ == volume) return;
    volume_ = volume;
    SendProperties();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    AudioMixer* mixer = Mixer();
    // A group of another mixer would carry an index that means something else here, so it falls
    // back to the master group.
    if (group && group->audioMixer() != mixer) group = nullptr;
    group_ = group ? group : (mixer ? mixer->masterGroup() : nullptr);
    SendProperties();
}

void AudioSource::Play() {
    MixerCommand c;
    c.type = MixerCommandType::Play;
    c.clip = clip_;
    // Raised before Send, which stamps the command with it.
    ++serial_;
    expectPlaying_ = clip_ && !clip_->empty();
    Send(c);
}

void AudioSource::Stop() {
    MixerCommand c;
    c.type = MixerCommandType::Stop;
    ++serial_;
    expectPlaying_ = false;
    Send(c);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    // Returns before touching the serial, so an empty one-shot leaves the answer of isPlaying
    // unchanged.
    if (!clip || clip->empty()) return;
    MixerCommand c;
    c.type = MixerCommandType::PlayOneShot;
    c.clip = clip;
    c.value = volumeScale;
    ++serial_;
    expectPlaying_ = true;
    Send(c);
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = Mixer();
    if (!mixer) return false;
    const MixerCore& core = mixer->core();
    // If Play has just raised serial_ to 5 and the core still reports 4, its voice count is out of
    // date, so the expected state is returned. Once the core reports 5, the count decides.
    if (core.appliedSerial(slot_) != serial_) return expectPlaying_;
    return core.activeVoices(slot_) > 0;
}

}  // namespace engine
