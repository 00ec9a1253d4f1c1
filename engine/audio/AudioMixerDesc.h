#pragma once
// What a mixer is made of: a tree of groups (the first is the master) and the parameters it
// exposes by name. Without one, an AudioEngine mixes into a single master group.
//
//   AudioMixerDesc d;
//   d.groups = {{"Master"}, {"Sound", "Master"}, {"Music", "Master", /*lowpass=*/true}};
//   d.parameters = {{"MusicLowpass", "Music", MixerParameterKind::LowpassHertz, 100}};
//   std::string why;  if (!d.Validate(&why)) ...

#include <string>
#include <vector>

namespace engine {

enum class MixerParameterKind {
    VolumeDecibels,  // the group's volume; -80 dB and below is silence
    LowpassHertz,    // cut-off of the group's low-pass filter
};

struct MixerGroupDesc {
    std::string name;
    std::string parent;  // empty for the master group only
    bool lowpass = false;
    float lowpassQ = 0.7071f;  // 0.7071: flat pass band; higher values ring at the cut-off
};

struct MixerParameterDesc {
    std::string name;
    std::string group;
    MixerParameterKind kind = MixerParameterKind::VolumeDecibels;
    float value = 0;  // at start-up
};

struct AudioMixerDesc {
    std::vector<MixerGroupDesc> groups;
    std::vector<MixerParameterDesc> parameters;

    // One group, "Master", exposing nothing.
    static AudioMixerDesc MasterOnly();

    // Unique names, the master first, parents before children, parameters on existing groups,
    // a low-pass parameter only on a group with a filter.
    bool Validate(std::string* error) const;
    int FindGroup(const std::string& name) const;
};

}  // namespace engine
