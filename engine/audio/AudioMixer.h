#pragma once
// The main thread's side of the mixer: its groups, its exposed parameters and the source slots.
// Setting a parameter never waits for the output; the mixer glides to the new value.
//
//   AudioMixerGroup* music = mixer.FindGroup("Music");
//   music->audioMixer()->SetFloat("MusicLowpass", 5000);
//   float db;
//   if (!mixer.GetFloat("SoundVolume", db)) db = 0;   // false: no such exposed parameter

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerDesc.h"
#include "engine/audio/MixerCore.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer* mixer, std::string name, int index)
        : mixer_(mixer), name_(std::move(name)), index_(index) {}
    const std::string& name() const { return name_; }
    AudioMixer* audioMixer() const { return mixer_; }
    int index() const { return index_; }

private:
    AudioMixer* mixer_;
    std::string name_;
    int index_;
};

class AudioMixer {
public:
    AudioMixer(MixerCore& core, const AudioMixerDesc& desc);

    AudioMixerGroup* masterGroup() const { return groups_.front().get(); }
    AudioMixerGroup* FindGroup(std::string_view name) const;

    // False when no parameter of that name is exposed.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;

    // For sources: a free slot (-1 when all are taken), and giving it back.
    int AcquireSource();
    void ReleaseSource(int slot);
    // Hands a command to the mixer; a full queue drops it with one warning per stall.
    void Send(const MixerCommand& command);
    MixerCore& core() const { return core_; }

private:
    struct Exposed {
        std::string name;
        float value;
    };
    int FindParameter(std::string_view name) const;

    MixerCore& core_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> parameters_;
    std::vector<bool> slotTaken_;
    bool stalled_ = false;
};

}  // namespace engine
