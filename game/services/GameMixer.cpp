/*
 * Describes the mixer as plain data and puts it into otherwise default engine settings. Groups and
 * parameters are tied together by name only, so a parameter's second field must repeat a group's
 * name exactly.
 */
#include "game/services/GameMixer.h"

namespace Zavo::Managers::Audio {

engine::AudioMixerDesc GameMixerDesc() {
    using engine::MixerParameterKind;
    engine::AudioMixerDesc d;
    d.groups = {{"Master", ""}, {"Sound", "Master"}, {"Music", "Master", true}};
    d.parameters = {
        {"SoundVolume", "Sound", MixerParameterKind::VolumeDecibels, 0},
        {"MusicVolume", "Music", MixerParameterKind::VolumeDecibels, 0},
        {"MusicLowpass", "Music", MixerParameterKind::LowpassHertz, 22000},
    };
    return d;
}

engine::AudioSettings GameAudioSettings() {
    engine::AudioSettings settings;
    settings.mixer = GameMixerDesc();
    return settings;
}

}  // namespace Zavo::Managers::Audio
