/*
 * Keeps the main thread's record of groups, parameter values and taken source slots, and passes
 * changes to the core as commands. Names are resolved to indices here, so commands carry only
 * numbers. Lookups scan the lists in order and return the first match.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

namespace engine {

// A group's or parameter's index is its position in the description, and that index is what
// commands carry. Both lists must therefore keep the description's order.
AudioMixer::AudioMixer(MixerCore& core, const AudioMixerDesc& desc)
    : core_(core), slotTaken_(size_t(core.sourceCount()), false) {
    for (size_t i = 0; i < desc.groups.size(); ++i)
        groups_.push_back(std::make_unique<AudioMixerGroup>(this, desc.groups[i].name, int(i)));
    for (const MixerParameterDesc& p : desc.parameters) parameters_.push_back({p.name, p.value});
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

int AudioMixer::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const int i = FindParameter(name);
    if (i < 0) return false;
    // GetFloat reads this copy, so it returns the value last set, not the point the mixer's glide
    // has reached.
    parameters_[i].value = value;
    MixerCommand c;
    c.type = MixerCommandType::SetParameter;
    c.index = int16_t(i);
    c.value = value;
    Send(c);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const int i = FindParameter(name);
    if (i < 0) return false;
    value = parameters_[i].value;
    return true;
}

int AudioMixer::AcquireSource() {
    // The lowest free slot wins: with 0, 1 and 2 taken and 1 given back, the next source gets 1.
    for (size_t i = 0; i < slotTaken_.size(); ++i) {
        if (!slotTaken_[i]) {
            slotTaken_[i] = true;
            return int(i);
        }
    }
    return -1;
}

void AudioMixer::ReleaseSource(int slot) {
    if (slot < 0 || slot >= int(slotTaken_.size())) return;
    slotTaken_[slot] = false;
}

void AudioMixer::Send(const MixerCommand& command) {
    if (core_.Push(command)) {
        // A command that gets through ends the stall, so the next drop warns again: fail, fail,
        // success, fail gives two warnings.
        stalled_ = false;
        return;
    }
    if (!stalled_) Log::Warning("Audio: the mixer is not keeping up; sound commands are dropped");
    stalled_ = true;
}

}  // namespace engine
