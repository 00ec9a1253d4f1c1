// Ogg Vorbis clips: a damaged, cut-short or foreign stream gives the one clear error a bad sound
// file gives, and silence. (The shipped music's decoding is checked in SoundAssetsTest.)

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

// One page of a stream with the given body, its checksum filled in.
Bytes Page(uint8_t flags, uint32_t sequence, const std::string& body) {
    Bytes p = {'O', 'g', 'g', 'S', 0, flags};
    p.resize(26, 0);  // granule position 0, serial 0, then the sequence and the checksum
    for (int i = 0; i < 4; ++i) p[18 + i] = uint8_t(sequence >> (8 * i));
    p.push_back(uint8_t(body.size() / 255 + 1));
    for (size_t n = body.size(); n >= 255; n -= 255) p.push_back(255);
    p.push_back(uint8_t(body.size() % 255));
    p.insert(p.end(), body.begin(), body.end());
    uint32_t crc = 0;
    for (uint8_t byte : p) {
        crc ^= uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) p[22 + i] = uint8_t(crc >> (8 * i));
    return p;
}

class OggFileTest : public SoundFileTest {};

TEST_F(OggFileTest, BadStreamsGiveOneErrorNamingTheFileAndAnEmptyClip) {
    const Bytes music = ReadFile(SoundsFolder() + "music.ogg");
    const std::vector<size_t> pages = PageStarts(music);
    ASSERT_GT(pages.size(), 5u);
    const size_t middle = pages[pages.size() / 2];

    Bytes damaged = music;
    damaged[middle + 100] ^= 0x20;
    Bytes gap(music.begin(), music.begin() + long(middle));
    gap.insert(gap.end(), music.begin() + long(pages[pages.size() / 2 + 1]), music.end());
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
        {"foreign.ogg", Page(2 | 4, 0, "a codec header of some other kind"),
         "not a valid Vorbis stream"},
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
