// ringmerge-soundgen <output folder>: writes the game's effects as 16-bit mono WAV files and the
// music loop as Ogg Vorbis, and prints each file's length, peak, loudness and DC offset. The
// music is decoded again to show how closely it follows the source and how its seam joins.

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/VorbisEncoder.h"

namespace {

void PrintStats(const char* file, const soundgen::Buffer& samples) {
    const soundgen::Stats st = soundgen::Measure(samples);
    std::printf("%-14s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  dc %+.5f\n", file,
                double(samples.size()) / soundgen::kRate, 20 * std::log10(st.peak),
                20 * std::log10(st.rms), st.mean);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

// The loop is coded between its own end and its own start, so the encoder sees both sides of the
// seam as the player hears them.
bool WriteMusic(const std::string& path, const char* file) {
    const soundgen::Buffer loop = soundgen::MakeMusic();
    PrintStats(file, loop);
    // A long Vorbis block on each side: all the overlap the coder looks across.
    const size_t margin = std::min<size_t>(2048, loop.size());
    soundgen::Buffer played(loop.end() - long(margin), loop.end());
    played.insert(played.end(), loop.begin(), loop.end());
    played.insert(played.end(), loop.begin(), loop.begin() + long(margin));
    std::vector<uint8_t> bytes;
    std::string error;
    if (!soundgen::EncodeVorbis(played, {margin, loop.size()}, {}, &bytes, &error) ||
        !WriteBytes(path, bytes)) {
        std::fprintf(stderr, "ringmerge-soundgen: %s: %s\n", path.c_str(),
                     error.empty() ? "cannot write the file" : error.c_str());
        return false;
    }
    engine::AudioClipRef decoded = engine::ParseOgg(bytes.data(), bytes.size(), file, &error);
    if (!decoded || decoded->frames() != loop.size()) {
        std::fprintf(stderr,
                     "ringmerge-soundgen: %s does not decode to the loop's %zu frames%s%s\n",
                     path.c_str(), loop.size(), error.empty() ? "" : ": ", error.c_str());
        return false;
    }
    const auto& d = decoded->samples();
    double signal = 0, noise = 0;
    float step = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        signal += double(loop[i]) * loop[i];
        noise += double(d[i] - loop[i]) * (d[i] - loop[i]);
        if (i > 0) step = std::max(step, std::fabs(d[i] - d[i - 1]));
    }
    std::printf(
        "%-14s %zu bytes, decodes to %zu frames, coding noise %.1f dB below the music, "
        "seam step %.4f (largest inside %.4f)\n",
        file, bytes.size(), d.size(), 10 * std::log10(signal / noise),
        std::fabs(d.front() - d.back()), step);
    return true;
}

}  // namespace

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
    struct Effect {
        const char* file;
        std::function<soundgen::Buffer()> make;
    };
    const Effect effects[] = {
        {"collect.wav", soundgen::MakeCollect}, {"put.wav", soundgen::MakePut},
        {"throw.wav", soundgen::MakeThrow},     {"explosion.wav", soundgen::MakeExplosion},
        {"take.wav", soundgen::MakeTake},
    };
    for (const Effect& s : effects) {
        soundgen::Buffer samples = s.make();
        PrintStats(s.file, samples);
        auto clip = engine::AudioClip::Make(s.file, 1, soundgen::kRate, std::move(samples));
        std::string error;
        if (!engine::SaveWav16(folder + "/" + s.file, *clip, &error)) {
            std::fprintf(stderr, "ringmerge-soundgen: %s\n", error.c_str());
            return 1;
        }
    }
    return WriteMusic(folder + "/music.ogg", "music.ogg") ? 0 : 1;
}
