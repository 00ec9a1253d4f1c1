// Ogg Vorbis clips. Random bytes almost never carry valid page checksums, so before decoding
// the target writes the right checksum into every page it can frame: the mutations then reach
// the Vorbis headers and packets, as a damaged file with valid checksums would.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/OggFile.h"
#include "tests/fuzz/support/ReportChecks.h"

namespace {

void SealPages(std::vector<uint8_t>& bytes) {
    for (size_t at = 0; bytes.size() - at >= 27;) {
        uint8_t* p = bytes.data() + at;
        if (p[0] != 'O' || p[1] != 'g' || p[2] != 'g' || p[3] != 'S') return;
        const size_t segments = p[26];
        if (bytes.size() - at < 27 + segments) return;
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += p[27 + s];
        const size_t pageBytes = 27 + segments + body;
        if (bytes.size() - at < pageBytes) return;
        const uint32_t crc = engine::OggPageChecksum(p, pageBytes);
        for (int i = 0; i < 4; ++i) p[22 + i] = uint8_t(crc >> (8 * i));
        at += pageBytes;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    std::vector<uint8_t> bytes(data, data + size);
    SealPages(bytes);
    std::string error;
    engine::AudioClipRef clip = engine::ParseOgg(bytes.data(), bytes.size(), "music", &error);
    if (!clip) {
        fuzz::Check(!error.empty(), "a refused Ogg stream says why");
        fuzz::CheckMessageLine(error);
        return 0;
    }
    fuzz::Check(clip->channels() == 1 || clip->channels() == 2, "a clip is mono or stereo");
    for (float v : clip->samples()) fuzz::Check(std::isfinite(v), "samples are finite numbers");
    return 0;
}
