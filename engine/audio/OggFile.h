#pragma once
// Ogg Vorbis clips, decoded at load into the same float PCM as WAV clips.
//
//   std::string error;
//   engine::AudioClipRef music = engine::ParseOgg(bytes.data(), bytes.size(), "music", &error);
//   if (!music) ... error says why
//
// The whole stream is checked page by page first (framing, checksums, an end-of-stream page),
// so a cut-short or damaged file is refused instead of playing a wrong-length loop. The clip
// has exactly the stream's sample count: the encoder's padding of the last block is dropped.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decodes Ogg Vorbis bytes; nullptr with *error set when they are not a playable stream.
AudioClipRef ParseOgg(const uint8_t* data, size_t size, std::string name, std::string* error);

// The checksum an Ogg page of `size` bytes must carry (its own checksum field read as zero).
uint32_t OggPageChecksum(const uint8_t* page, size_t size);

}  // namespace engine
