/*
 * Turns a sound file into a clip in three steps: read the bytes, pick a decoder by the leading
 * bytes, decode. Each failure is logged with the path and ends in an empty clip, so callers get a
 * clip object on those paths too.
 */
#include "engine/audio/AudioClipFile.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"

namespace engine {
namespace {

// The music is under a megabyte; a sound file many times that is not one of ours.
constexpr size_t kMaxAudioFileBytes = 64 << 20;

// Cuts the directory and the last extension: "sounds/take.v2.wav" gives "take.v2". A dot in first
// place is kept, so ".wav" stays ".wav" instead of becoming an empty name.
std::string StemOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

AudioClipRef LoadAudioClip(const std::string& path) {
    std::string name = StemOf(path);
    std::string read, why;
    if (!ReadWholeFile(path, kMaxAudioFileBytes, read, why)) {
        Log::Error("Audio clip '" + MessageText(path, 300) + "' cannot be opened: it " + why +
                   "; it plays as silence");
        return AudioClip::Empty(std::move(name));
    }
    const std::vector<uint8_t> bytes(read.begin(), read.end());
    std::string error;
    // The size test comes first so that memcmp does not read past a shorter file. Anything without
    // this mark goes to ParseWav.
    const bool ogg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    AudioClipRef clip = ogg ? ParseOgg(bytes.data(), bytes.size(), name, &error)
                            : ParseWav(bytes.data(), bytes.size(), name, &error);
    if (!clip) {
        Log::Error("Audio clip '" + MessageText(path, 300) + "' is not playable: " + error +
                   "; it plays as silence");
        return AudioClip::Empty(std::move(name));
    }
    return clip;
}

}  // namespace engine
