#include "engine/audio/OggFile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/StbVorbisConfig.h"
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

constexpr size_t kPageHeaderBytes = 27;
constexpr uint8_t kContinued = 1, kFirstPage = 2, kLastPage = 4;
// The decoder's tables for our music take some hundred kilobytes.
constexpr size_t kFirstArenaBytes = 256 * 1024;
constexpr size_t kMaxArenaBytes = 16 * 1024 * 1024;

uint32_t Read32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t Read64(const uint8_t* p) {
    return uint64_t(Read32(p)) | (uint64_t(Read32(p + 4)) << 32);
}

// Ogg's page checksum: CRC-32 with polynomial 0x04c11db7, most significant bit first, no
// reflection, starting from zero, taken over the page with its checksum field read as zero.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

struct StreamCheck {
    std::string problem;   // empty: the framing is sound
    uint64_t samples = 0;  // the last page's granule position: the stream's exact length
};

// Walks every page: the decoder itself would play a cut-short or damaged stream as far as it
// goes, and a music loop of the wrong length clicks at every turn.
StreamCheck CheckPages(const uint8_t* data, size_t size) {
    StreamCheck check;
    auto fail = [&](std::string why) {
        check.problem = std::move(why);
        return check;
    };
    uint32_t serial = 0;
    for (size_t at = 0, page = 0;; ++page) {
        const std::string where =
            "page " + std::to_string(page) + " (byte " + std::to_string(at) + ")";
        if (at == size)
            return fail("the stream is cut short: no end-of-stream page after " + where);
        if (size - at < kPageHeaderBytes)
            return fail("the stream is cut short in the header of " + where);
        const uint8_t* p = data + at;
        if (p[0] != 'O' || p[1] != 'g' || p[2] != 'g' || p[3] != 'S' || p[4] != 0)
            return fail("no Ogg page where " + where + " should begin");
        const uint8_t flags = p[5];
        const size_t segments = p[26];
        if (size - at < kPageHeaderBytes + segments)
            return fail("the stream is cut short in the header of " + where);
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += p[kPageHeaderBytes + s];
        const size_t pageBytes = kPageHeaderBytes + segments + body;
        if (size - at < pageBytes) return fail("the stream is cut short inside " + where);
        if (OggPageChecksum(p, pageBytes) != Read32(p + 22))
            return fail(where + " is damaged (its checksum does not match)");
        if (page == 0) {
            if (!(flags & kFirstPage)) return fail("the first page does not begin a stream");
            serial = Read32(p + 14);
        } else if (Read32(p + 14) != serial || (flags & kFirstPage)) {
            return fail(where + " belongs to a second stream (only one is supported)");
        }
        if (Read32(p + 18) != page) return fail(where + " is out of sequence: a page is missing");
        if (page == 0 && (flags & kContinued)) return fail("the first page continues a packet");
        at += pageBytes;
        if (flags & kLastPage) {
            if (at != size)
                return fail(std::to_string(size - at) + " bytes follow the end-of-stream page");
            check.samples = Read64(p + 6);
            return check;
        }
    }
}

// The first `count` packets of a stream whose framing CheckPages found sound.
std::vector<std::vector<uint8_t>> FirstPackets(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::vector<uint8_t>> packets(1);
    for (size_t at = 0; at < size && packets.size() <= count;) {
        const uint8_t* page = data + at;
        const size_t segments = page[26];
        const uint8_t* body = page + kPageHeaderBytes + segments;
        for (size_t s = 0; s < segments; ++s) {
            const size_t lace = page[kPageHeaderBytes + s];
            if (packets.size() <= count)
                packets.back().insert(packets.back().end(), body, body + lace);
            body += lace;
            if (lace < 255) packets.emplace_back();  // a lacing value under 255 ends a packet
        }
        at = size_t(body - data);
    }
    packets.resize(std::min(packets.size(), count));
    return packets;
}

bool IsVorbisHeader(const std::vector<uint8_t>& packet, uint8_t type) {
    static constexpr uint8_t kVorbis[] = {'v', 'o', 'r', 'b', 'i', 's'};
    return packet.size() >= 7 && packet[0] == type && std::equal(kVorbis, kVorbis + 6, &packet[1]);
}

// Vorbis packs its setup header least significant bit first.
class PacketBits {
public:
    explicit PacketBits(const std::vector<uint8_t>& packet, size_t firstByte)
        : packet_(packet), bit_(firstByte * 8) {}
    bool Ended() const { return ended_; }
    uint32_t Read(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i, ++bit_) {
            if (bit_ / 8 >= packet_.size()) {
                ended_ = true;
                return 0;
            }
            value |= uint32_t((packet_[bit_ / 8] >> (bit_ % 8)) & 1) << i;
        }
        return value;
    }
    void Skip(uint64_t count) {
        bit_ += count;
        if (bit_ / 8 > packet_.size()) ended_ = true;
    }

private:
    const std::vector<uint8_t>& packet_;
    uint64_t bit_;
    bool ended_ = false;
};

int BitsFor(uint32_t n) {
    int bits = 0;
    while (n) ++bits, n >>= 1;
    return bits;
}

// The decoder sizes each codebook's lookup table in int arithmetic, which overflows (undefined
// behaviour, then a table of any size) for dimension counts no encoder writes: those codebooks
// are refused here. Anything else that is wrong is left to the decoder, which refuses it.
std::string CheckCodebooks(const std::vector<uint8_t>& setup) {
    PacketBits bits(setup, 7);
    const uint32_t books = bits.Read(8) + 1;
    for (uint32_t book = 0; book < books && !bits.Ended(); ++book) {
        if (bits.Read(24) != 0x564342) return {};
        const uint32_t dimensions = bits.Read(16);
        const uint32_t entries = bits.Read(24);
        if (bits.Read(1)) {  // ordered lengths
            uint32_t length = bits.Read(5) + 1;
            for (uint32_t entry = 0; entry < entries && !bits.Ended(); ++length) {
                if (length >= 32) return {};
                entry += bits.Read(BitsFor(entries - entry));
            }
        } else {
            const bool sparse = bits.Read(1);
            for (uint32_t entry = 0; entry < entries && !bits.Ended(); ++entry)
                if (!sparse || bits.Read(1)) bits.Read(5);
        }
        const uint32_t lookup = bits.Read(4);
        if (lookup == 0) continue;
        if (lookup > 2) return {};
        bits.Read(32);
        bits.Read(32);
        const uint32_t valueBits = bits.Read(4) + 1;
        bits.Read(1);
        const std::string where = "codebook " + std::to_string(book) + " of its setup header ";
        uint64_t values = 0;
        if (lookup == 1) {
            if (dimensions == 0 || entries == 0) return {};
            // The decoder's own estimate, then the powers it takes of it, each cast to int.
            const int r = int(std::floor(std::exp(float(std::log(float(entries))) / dimensions)));
            const double above = std::pow(double(float(r) + 1), dimensions);
            const double at = std::pow(double(float(r)), dimensions);
            if (above >= double(INT_MAX) || at >= double(INT_MAX))
                return where + "has " + std::to_string(dimensions) + " dimensions, far too many";
            values = uint64_t(r) + (uint64_t(std::floor(above)) <= entries ? 1 : 0);
        } else {
            values = uint64_t(entries) * dimensions;
            if (values > uint64_t(INT_MAX))
                return where + "claims " + std::to_string(values) + " lookup values";
        }
        bits.Skip(values * valueBits);
    }
    return {};
}

// The decoder trusts the lengths in the comment header and allocates what they claim (a damaged
// count of 4 billion comments), then frees garbage on its way out: every length is checked
// against the bytes that are really there before the decoder sees them.
std::string CheckVorbisHeaders(const uint8_t* data, size_t size) {
    const std::vector<std::vector<uint8_t>> packets = FirstPackets(data, size, 3);
    const std::string invalid = "it is not a valid Vorbis stream: ";
    if (packets.empty() || !IsVorbisHeader(packets[0], 1) || packets[0].size() < 30)
        return invalid + "its first packet is not a Vorbis identification header";
    // The decoder reads the identification header from the first page alone.
    if (data[26] != 1 || data[kPageHeaderBytes] == 255)
        return invalid + "its first page holds more than the identification header";
    if (packets.size() < 3) return invalid + "the stream ends inside its header packets";
    const std::vector<uint8_t>& comments = packets[1];
    if (!IsVorbisHeader(comments, 3)) return invalid + "its second packet is not a comment header";
    size_t at = 7;
    auto length = [&](uint64_t& out) {
        if (comments.size() - at < 4) return false;
        out = Read32(&comments[at]);
        at += 4;
        return true;
    };
    uint64_t vendor = 0, count = 0;
    if (!length(vendor) || vendor > comments.size() - at)
        return invalid + "its comment header claims a vendor text longer than the header";
    at += size_t(vendor);
    if (!length(count) || count > (comments.size() - at) / 4)
        return invalid + "its comment header claims more comments than it holds";
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t comment = 0;
        if (!length(comment) || comment > comments.size() - at)
            return invalid + "comment " + std::to_string(i) + " runs past its comment header";
        at += size_t(comment);
    }
    if (at >= comments.size() || !(comments[at] & 1))
        return invalid + "its comment header has no framing bit";
    if (!IsVorbisHeader(packets[2], 5)) return invalid + "its third packet is not a setup header";
    if (std::string problem = CheckCodebooks(packets[2]); !problem.empty())
        return invalid + problem;
    return {};
}

std::string DecoderProblem(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "its setup header needs more than " + std::to_string(kMaxArenaBytes >> 20) +
                   " MB to decode";
        case VORBIS_feature_not_supported:
            return "it uses the old floor type 0, not supported";
        case VORBIS_too_many_channels:
            return "it has too many channels";
        case VORBIS_unexpected_eof:
            return "its Vorbis packets end early";
        case VORBIS_ogg_skeleton_not_supported:
            return "it carries an Ogg Skeleton stream";
        default:
            return "it is not a valid Vorbis stream (decoder error " + std::to_string(code) + ")";
    }
}

struct DecoderCloser {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

uint32_t OggPageChecksum(const uint8_t* page, size_t size) {
    const auto& table = CrcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = i >= 22 && i < 26 ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

AudioClipRef ParseOgg(const uint8_t* data, size_t size, std::string name, std::string* error) {
    auto fail = [&](std::string why) -> AudioClipRef {
        if (error) *error = "Ogg Vorbis: " + std::move(why);
        return nullptr;
    };
    if (size > size_t(INT_MAX)) return fail("the file is too large");
    const StreamCheck check = CheckPages(data, size);
    if (!check.problem.empty()) return fail(check.problem);
    if (std::string problem = CheckVorbisHeaders(data, size); !problem.empty())
        return fail(problem);

    // The decoder works in memory we hand it: on a damaged setup header it returns without
    // freeing what it took, and what it may take is then bounded by the arena, not by the
    // sizes the file claims. The arena grows until the stream fits or the limit is reached.
    std::vector<char> arena;
    int code = 0;
    std::unique_ptr<stb_vorbis, DecoderCloser> decoder;
    for (size_t bytes = kFirstArenaBytes;; bytes *= 2) {
        arena.assign(bytes, 0);
        stb_vorbis_alloc alloc{arena.data(), int(arena.size())};
        decoder.reset(stb_vorbis_open_memory(data, int(size), &code, &alloc));
        if (decoder || code != VORBIS_outofmem || bytes >= kMaxArenaBytes) break;
    }
    if (!decoder) return fail(DecoderProblem(code));
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    if (info.channels != 1 && info.channels != 2)
        return fail(std::to_string(info.channels) + " channels (expected mono or stereo)");
    if (info.sample_rate < 1000 || info.sample_rate > 384000)
        return fail("sample rate " + std::to_string(info.sample_rate) + " Hz");
    const size_t channels = size_t(info.channels);
    // Minutes of audio at most: a granule position is only a claim until the packets are decoded.
    if (check.samples > uint64_t(30 * 60) * info.sample_rate)
        return fail("it claims " + std::to_string(check.samples) + " samples, over 30 minutes");

    if (check.samples == 0) return fail("its last page says it holds no samples");

    std::vector<float> pcm;
    // Coded audio is rarely under a byte per 32 frames; beyond that the vector grows as it must.
    pcm.reserve(size_t(std::min<uint64_t>(check.samples, uint64_t(size) * 32)) * channels);
    std::array<float, 4096 * 2> block;
    for (;;) {
        const int frames = stb_vorbis_get_samples_float_interleaved(
            decoder.get(), info.channels, block.data(), int(block.size()));
        if (frames <= 0) break;
        // A damaged packet can decode to NaN or infinity, which would poison the whole mix.
        for (size_t i = 0; i < size_t(frames) * channels; ++i)
            if (!std::isfinite(block[i])) block[i] = 0.0f;
        pcm.insert(pcm.end(), block.begin(), block.begin() + size_t(frames) * channels);
    }
    const size_t decoded = pcm.size() / channels;
    if (decoded < check.samples)
        return fail("it decodes to " + std::to_string(decoded) + " of its " +
                    std::to_string(check.samples) + " samples");
    // The decoder ends the stream where its last granule position says, dropping the padding of
    // the last block. Anything decoded beyond that count is a lead-in, marked by the first audio
    // page's position being smaller than what it decodes to, which the decoder does not drop.
    pcm.erase(pcm.begin(), pcm.begin() + long((decoded - size_t(check.samples)) * channels));
    return AudioClip::Make(std::move(name), info.channels, int(info.sample_rate), std::move(pcm));
}

}  // namespace engine
