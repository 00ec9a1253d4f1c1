/*
 * Describes a mixer as plain lists and checks them before anything is built. Validate stops at the
 * first broken rule and writes its reason to the caller's string, if there is one. Groups are
 * checked before parameters, because parameters refer to them.
 */
#include "engine/audio/AudioMixerDesc.h"

namespace engine {

AudioMixerDesc AudioMixerDesc::MasterOnly() {
    AudioMixerDesc d;
    d.groups = {{"Master", ""}};
    return d;
}

int AudioMixerDesc::FindGroup(const std::string& name) const {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name) return int(i);
    return -1;
}

bool AudioMixerDesc::Validate(std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (groups.empty()) return fail("a mixer needs a master group");
    for (size_t i = 0; i < groups.size(); ++i) {
        const MixerGroupDesc& g = groups[i];
        if (g.name.empty()) return fail("group " + std::to_string(i) + " has no name");
        // FindGroup returns the first match, so a repeated name finds the earlier index: a second
        // "Music" at 3 finds the one at 1 and fails.
        if (FindGroup(g.name) != int(i)) return fail("group '" + g.name + "' is named twice");
        if (i == 0 && !g.parent.empty())
            return fail("the master group '" + g.name + "' has a parent");
        if (i > 0) {
            const int parent = FindGroup(g.parent);
            // Requiring a smaller index rules out a group being its own parent and any cycle, so
            // every chain of parents ends at group 0. An unknown or empty parent gives -1 and
            // fails too.
            if (parent < 0 || parent >= int(i))
                return fail("group '" + g.name + "' needs a parent listed before it, not '" +
                            g.parent + "'");
        }
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        const MixerParameterDesc& p = parameters[i];
        for (size_t j = 0; j < i; ++j)
            if (parameters[j].name == p.name)
                return fail("parameter '" + p.name + "' is named twice");
        const int g = FindGroup(p.group);
        if (g < 0) return fail("parameter '" + p.name + "' is on unknown group '" + p.group + "'");
        // g is known to be a valid index by now, so the group can be read directly.
        if (p.kind == MixerParameterKind::LowpassHertz && !groups[g].lowpass)
            return fail("parameter '" + p.name + "' needs a low-pass on group '" + p.group + "'");
    }
    return true;
}

}  // namespace engine
