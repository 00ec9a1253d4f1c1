#pragma once
// Encodes a mono buffer as an Ogg Vorbis stream (quality-based VBR).
//
//   std::vector<uint8_t> bytes;
//   std::string error;
//   if (!soundgen::EncodeVorbis(loop, {lead, length}, {}, &bytes, &error)) ...
//
// Only frames [lead, lead + length) of `samples` are the sound. The frames around them are coded
// as what comes before and after it (a loop passes its own end before and its own start after),
// and the granule positions cut them off again: the first audio page's position drops the lead-in,
// the last page's position ends the stream. So the stream decodes to exactly `length` frames,
// and both edges are coded knowing what the player hears next to them. Output is the same on
// every run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct VorbisSettings {
    float quality = 0.35f;         // -0.1 (smallest) .. 1.0 (best)
    uint32_t serial = 0x52474D31;  // fixed, so the file is reproducible
};

struct VorbisSpan {
    size_t lead = 0;    // frames before the sound
    size_t length = 0;  // frames of the sound
};

bool EncodeVorbis(const Buffer& samples, VorbisSpan span, const VorbisSettings& settings,
                  std::vector<uint8_t>* out, std::string* error);

}  // namespace soundgen
