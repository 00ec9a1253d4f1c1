// ringmerge-soundgen <output folder>: writes the game's sounds as 16-bit mono WAV files and
// prints each file's length, peak, loudness and DC offset.

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ringmerge-soundgen <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "ringmerge-soundgen: output folder '%s' does not exist\n",
                     folder.c_str());
        return 2;
    }
    struct Sound {
        const char* file;
        std::function<soundgen::Buffer()> make;
    };
    const Sound sounds[] = {
        {"collect.wav", soundgen::MakeCollect},     {"put.wav", soundgen::MakePut},
        {"throw.wav", soundgen::MakeThrow},         {"music.wav", soundgen::MakeMusic},
        {"explosion.wav", soundgen::MakeExplosion}, {"take.wav", soundgen::MakeTake},
    };
    for (const Sound& s : sounds) {
        soundgen::Buffer samples = s.make();
        const soundgen::Stats st = soundgen::Measure(samples);
        const std::string path = folder + "/" + s.file;
        auto clip = engine::AudioClip::Make(s.file, 1, soundgen::kRate, std::move(samples));
        std::string error;
        if (!engine::SaveWav16(path, *clip, &error)) {
            std::fprintf(stderr, "ringmerge-soundgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("%-14s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  dc %+.5f\n", s.file,
                    clip->length(), 20 * std::log10(st.peak), 20 * std::log10(st.rms), st.mean);
    }
    return 0;
}
