// The Ogg reader of programs built without the Vorbis decoder (AUDIO_WITHOUT_OGG in
// engine/audio/CMakeLists.txt): the clip loader's message names the file that asked for it.

#include "engine/audio/OggFile.h"

namespace engine {

AudioClipRef ParseOgg(const uint8_t*, size_t, std::string, std::string* error) {
    if (error) *error = "Ogg files are not supported in this build";
    return nullptr;
}

}  // namespace engine
