// Ogg Vorbis clips: a damaged, cut-short or foreign stream gives the one clear error a bad sound
// file gives, and silence. (The shipped music's decoding is checked in SoundAssetsTest.)

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where each Ogg page of a sound stream begins, and where the last one ends.
std::vector<size_t> PageStarts(const Bytes& b) {
    std::vector<size_t> starts;
    for (size_t at = 0; at + 27 <= b.size();) {
        starts.push_back(at);
        const size_t segments = b[at + 26];
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += b[at + 27 + s];
        at += 27 + segments + body;
    }
    return starts;
}

// Fills in the checksum of the page at `at`.
void Seal(Bytes& b, size_t at) {
    const size_t segments = b[at + 26];
    size_t end = at + 27 + segments;
    for (size_t s = 0; s < segments; ++s) end += b[at + 27 + s];
    for (size_t i = 22; i < 26; ++i) b[at + i] = 0;
    uint32_t crc = 0;
    for (size_t i = at; i < end; ++i) {
        crc ^= uint32_t(b[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) b[at + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
}

// One page of a stream with the given body.
Bytes Page(uint8_t flags, uint32_t sequence, const std::string& body) {
    Bytes p = {'O', 'g', 'g', 'S', 0, flags};
    p.resize(26, 0);  // granule position 0, serial 0, then the sequence and the checksum
    for (int i = 0; i < 4; ++i) p[18 + size_t(i)] = uint8_t(sequence >> (8 * i));
    p.push_back(uint8_t(body.size() / 255 + 1));
    for (size_t n = body.size(); n >= 255; n -= 255) p.push_back(255);
    p.push_back(uint8_t(body.size() % 255));
    p.insert(p.end(), body.begin(), body.end());
    Seal(p, 0);
    return p;
}

// The stream up to the page at `at`, which is made its last with the given granule position.
Bytes EndingAt(const Bytes& stream, size_t at, size_t next, uint64_t granule) {
    Bytes b(stream.begin(), stream.begin() + long(next));
    b[at + 5] |= 4;
    for (int i = 0; i < 8; ++i) b[at + 6 + size_t(i)] = uint8_t(granule >> (8 * i));
    Seal(b, at);
    return b;
}

// The stream with a 32-bit field of its comment header replaced, its page sealed again: damage
// the checksums cannot see. `field` 0 is the vendor text's length, 1 the comment count.
Bytes WithCommentField(const Bytes& stream, int field, uint32_t value) {
    static const std::string kTag = "\x03vorbis";
    const auto tag = std::search(stream.begin(), stream.end(), kTag.begin(), kTag.end());
    size_t at = size_t(tag - stream.begin()) + kTag.size();
    if (field == 1) {
        at += 4 + (size_t(stream[at]) | size_t(stream[at + 1]) << 8 | size_t(stream[at + 2]) << 16 |
                   size_t(stream[at + 3]) << 24);
    }
    Bytes b = stream;
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(value >> (8 * i));
    size_t page = 0;
    for (size_t start : PageStarts(b))
        if (start < at) page = start;
    Seal(b, page);
    return b;
}

class OggFileTest : public SoundFileTest {};

TEST_F(OggFileTest, BadStreamsGiveOneErrorNamingTheFileAndAnEmptyClip) {
    const Bytes music = ReadFile(SoundsFolder() + "music.ogg");
    const std::vector<size_t> pages = PageStarts(music);
    ASSERT_GT(pages.size(), 5u);
    const size_t middle = pages[pages.size() / 2], next = pages[pages.size() / 2 + 1];

    Bytes damaged = music;
    damaged[middle + 100] ^= 0x20;
    Bytes gap(music.begin(), music.begin() + long(middle));
    gap.insert(gap.end(), music.begin() + long(next), music.end());
    Bytes trailing = music;
    trailing.insert(trailing.end(), {'m', 'o', 'r', 'e'});

    struct Case {
        const char* file;
        Bytes bytes;  // empty: the file does not exist
        const char* reason;
    };
    const Case cases[] = {
        {"missing.ogg", {}, "cannot be opened"},
        {"stub.ogg", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, "Ogg Vorbis: the stream is cut short"},
        {"inside.ogg", Bytes(music.begin(), music.begin() + long(middle + 300)),
         "cut short inside"},
        {"boundary.ogg", Bytes(music.begin(), music.begin() + long(middle)),
         "no end-of-stream page"},
        {"damaged.ogg", damaged, "checksum does not match"},
        {"gap.ogg", gap, "a page is missing"},
        {"trailing.ogg", trailing, "4 bytes follow the end-of-stream page"},
        {"claims-more.ogg", EndingAt(music, middle, next, 60 * 22050), "decodes to "},
        {"claims-none.ogg", EndingAt(music, middle, next, 0), "holds no samples"},
        {"foreign.ogg", Page(2 | 4, 0, "a codec header of some other kind"),
         "not a valid Vorbis stream"},
        // The decoder would allocate what these claim and free garbage on its way out.
        {"vendor.ogg", WithCommentField(music, 0, 0xFEFEFF07u), "a vendor text longer"},
        {"comments.ogg", WithCommentField(music, 1, 0x7FFFFFF0u), "more comments than it holds"},
        {"one-more-comment.ogg", WithCommentField(music, 1, 2), "runs past its comment header"},
        {"second.ogg",
         [&] {
             Bytes b = Page(2, 0, "first");
             Bytes next = Page(2, 1, "second");
             b.insert(b.end(), next.begin(), next.end());
             return b;
         }(),
         "a second stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ExpectRefused(c.bytes.empty() ? PathFor(c.file) : Write(c.file, c.bytes), c.reason);
    }
}

TEST_F(OggFileTest, DamagedSetupHeadersFoundByTheFuzzerAreRefused) {
    // Inputs of the fuzz corpus, sealed as the fuzz target seals them: checksums that hold over
    // a setup header the decoder would leave allocated, or size with int overflow.
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        {"codebook-dimensions-overflow.ogg", "dimensions, far too many"},
        {"setup-header-left-allocated.ogg", "not a valid Vorbis stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Bytes b = ReadFile(SoundsFolder() + "../../tests/fuzz/corpus/ogg/" + c.file);
        ASSERT_FALSE(b.empty());
        for (size_t at : PageStarts(b)) Seal(b, at);
        ExpectRefused(Write(c.file, b), c.reason);
    }
}

TEST_F(OggFileTest, PacketsThatDecodeToNaNPlayAsSilenceInstead) {
    // A fuzz corpus input whose damaged audio packets decode to NaN, which would poison the mix.
    Bytes b = ReadFile(SoundsFolder() + "../../tests/fuzz/corpus/ogg/packets-decode-to-nan.ogg");
    ASSERT_FALSE(b.empty());
    for (size_t at : PageStarts(b)) Seal(b, at);
    LoggedClip loaded = LoadLogged(Write("nan.ogg", b));
    ASSERT_TRUE(loaded.clip);
    for (float v : loaded.clip->samples()) ASSERT_TRUE(std::isfinite(v));
}

TEST_F(OggFileTest, FormatIsToldByContentNotName) {
    // A stream under a .wav name still decodes, and WAV bytes under an .ogg name still load.
    const Bytes music = ReadFile(SoundsFolder() + "music.ogg");
    LoggedClip asWav = LoadLogged(Write("music.wav", music));
    EXPECT_TRUE(asWav.errors.empty());
    EXPECT_GE(asWav.clip->length(), 20.0);
    LoggedClip asOgg = LoadLogged(Write("take.ogg", ReadFile(SoundsFolder() + "take.wav")));
    EXPECT_TRUE(asOgg.errors.empty());
    EXPECT_FALSE(asOgg.clip->empty());
}

}  // namespace
}  // namespace engine::test
