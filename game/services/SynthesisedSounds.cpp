/*
 * Builds a sound clip in code by looking its file path up in a fixed table of generator functions.
 * The path must match an entry exactly, folder and extension included.
 */
#include "game/services/SynthesisedSounds.h"

#include <utility>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"

namespace Zavo::Managers::Audio {

engine::AudioClipRef SynthesisedClip(const std::string& clipFile) {
    struct Effect {
        const char* file;
        const char* name;
        soundgen::Buffer (*make)();
    };
    static constexpr Effect kEffects[] = {
        {"sounds/collect.wav", "collect", soundgen::MakeCollect},
        {"sounds/put.wav", "put", soundgen::MakePut},
        {"sounds/throw.wav", "throw", soundgen::MakeThrow},
        {"sounds/explosion.wav", "explosion", soundgen::MakeExplosion},
        {"sounds/take.wav", "take", soundgen::MakeTake},
        {"sounds/music.ogg", "music", soundgen::MakeMusic},
    };
    // Only the matching generator runs, and nothing is cached: each call synthesises the sound
    // again, so callers should keep the clip.
    for (const Effect& e : kEffects) {
        if (clipFile == e.file)
            return engine::AudioClip::Make(e.name, 1, soundgen::kRate, e.make());
    }
    return nullptr;
}

}  // namespace Zavo::Managers::Audio
