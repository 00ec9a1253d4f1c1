/*
 * Turns RIFF/WAVE bytes into a clip of float samples, and writes a clip back out as 16-bit PCM.
 * The reader walks the chunks, noting the format and where the samples lie, checks that
 * combination once the walk is over, and only then converts. Numbers are put together and taken
 * apart byte by byte, lowest byte first, so the host's own byte order does not matter. A failure
 * shows in the return value, with the reason in *error when the caller passed one.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/FileWrite.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint16_t Read16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t Read32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Keeps just the low 16 bits of v, lowest byte first.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

AudioClipRef ParseWav(const uint8_t* data, size_t size, std::string name, std::string* error) {
    auto fail = [&](std::string why) -> AudioClipRef {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Tested before the RIFF check so that Ogg data gets its own message instead of the general
    // one.
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        return fail("this is Ogg data, not a WAV file");
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    bool haveFormat = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    // A tail shorter than the 8-byte chunk header ends the walk without an error.
    for (size_t at = 12; at + 8 <= size;) {
        const uint8_t* chunk = data + at;
        const uint32_t chunkSize = Read32(chunk + 4);
        const size_t bodyAt = at + 8;
        const size_t available = size - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Both sizes matter: the declared one says the fields exist, the available one that
            // reading up to chunk + 24 stays inside the data.
            if (chunkSize < 16 || available < 16) return fail("format chunk is too short");
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            rate = Read32(chunk + 12);
            bits = Read16(chunk + 22);
            if (format == kFormatExtensible) {
                if (chunkSize < 40 || available < 40)
                    return fail("extensible format chunk is too short");
                // Here the real format code is the first two bytes of the sub-format GUID, 24
                // bytes into the body and so 32 from the chunk's start.
                format = Read16(chunk + 32);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (chunkSize > available)
                return fail("data chunk is cut short (" + std::to_string(available) + " of " +
                            std::to_string(chunkSize) + " bytes)");
            samples = chunk + 8;
            sampleBytes = chunkSize;
        }
        // With at = 12 and a 16-byte format chunk, the body starts at 20 and the next chunk at 36.
        at = bodyAt + size_t(chunkSize) + (chunkSize & 1);  // chunks are padded to even sizes
        if (haveFormat && samples) break;
    }
    if (!haveFormat) return fail("no format chunk");
    // An empty data chunk passes, since samples then still points just past its header.
    if (!samples) return fail("no data chunk");
    if (channels != 1 && channels != 2)
        return fail(std::to_string(channels) + " channels (expected mono or stereo)");
    if (rate < 1000 || rate > 384000) return fail("sample rate " + std::to_string(rate) + " Hz");
    const bool pcm16 = format == kFormatPcm && bits == 16;
    const bool float32 = format == kFormatFloat && bits == 32;
    if (!pcm16 && !float32)
        return fail("sample format " + std::to_string(format) + " with " + std::to_string(bits) +
                    " bits (expected 16-bit PCM or 32-bit float)");

    const size_t bytesPerSample = bits / 8;
    // Rounds down, so a trailing partial sample is dropped: 7 bytes of 16-bit data give 3 samples.
    const size_t count = sampleBytes / bytesPerSample;
    std::vector<float> pcm(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = samples + i * bytesPerSample;
        if (pcm16) {
            // The cast restores the sign: 0x8000 becomes -32768 and then -1.0, while 0x7FFF gives
            // just under 1.0.
            pcm[i] = float(int16_t(Read16(p))) / 32768.0f;
        } else {
            uint32_t bitsValue = Read32(p);
            float v;
            std::memcpy(&v, &bitsValue, sizeof v);
            // NaN and infinity become silence, because one such value would spoil every sum it is
            // mixed into.
            pcm[i] = std::isfinite(v) ? v : 0.0f;
        }
    }
    return AudioClip::Make(std::move(name), channels, int(rate), std::move(pcm));
}

bool SaveWav16(const std::string& path, const AudioClip& clip, std::string* error) {
    const auto& s = clip.samples();
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts all that follows this field: the 44 header bytes less the first 8, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, uint32_t(clip.channels()));
    Put32(out, uint32_t(clip.frequency()));
    Put32(out, uint32_t(clip.frequency() * clip.channels() * 2));
    Put16(out, uint32_t(clip.channels() * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float v : s) {
        const float clamped = std::clamp(v, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1.0 inside int16_t, where 32768 would not fit; 0.5 gives
        // 16383.5, rounded to 16384.
        Put16(out, uint16_t(int16_t(std::lround(clamped * 32767.0f))));
    }
    std::string why;
    if (!WriteWholeFile(path, {reinterpret_cast<const char*>(out.data()), out.size()}, why)) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine
