// WAV reading and writing, and the one clear error a bad sound file gives.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

// Assembles WAV files byte by byte from a small description, writes them to disk and loads them
// back through LoadAudioClip. The defaults describe 16-bit mono PCM, and each test changes just
// the fields it is about. Build turns the description into bytes with Put and Tag, and can leave
// out a chunk or claim a false data size to make a damaged file. The round-trip test goes through
// SaveWav16 instead, so it covers the writer as well.
struct WavSpec {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    std::vector<uint8_t> data;
    bool withFormat = true, withData = true;
    uint32_t claimedDataBytes = 0;  // 0: the real size
};

// Appends the low `bytes` bytes of `v`, lowest first, as RIFF requires: 22050 (0x5622) in four
// bytes becomes 22 56 00 00.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
// Copies exactly four characters and no terminator, so shorter names need padding, as in "fmt ".
void Tag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

std::vector<uint8_t> Build(const WavSpec& s) {
    std::vector<uint8_t> b;
    Tag(b, "RIFF");
    // Holds the place of the RIFF size, which is known only once all chunks are in.
    Put(b, 0, 4);
    Tag(b, "WAVE");
    Tag(b, "LIST");  // an unrelated odd-sized chunk first: readers must skip it and its pad byte
    Put(b, 3, 4);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    if (s.withFormat) {
        Tag(b, "fmt ");
        // The six fields that follow add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
        Put(b, 16, 4);
        Put(b, s.format, 2);
        Put(b, s.channels, 2);
        Put(b, s.rate, 4);
        Put(b, s.rate * s.channels * s.bits / 8, 4);
        Put(b, s.channels * s.bits / 8, 2);
        Put(b, s.bits, 2);
    }
    if (s.withData) {
        Tag(b, "data");
        Put(b, s.claimedDataBytes ? s.claimedDataBytes : uint32_t(s.data.size()), 4);
        b.insert(b.end(), s.data.begin(), s.data.end());
    }
    // The RIFF size leaves out its own tag and size field: a 60-byte file stores 52.
    const uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

class WavFileTest : public SoundFileTest {};

TEST_F(WavFileTest, SixteenBitRoundTripKeepsShapeRateAndChannels) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // The last two values lie outside the 16-bit range and must come back clamped to 1 and -1.
        std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 1.7f, -3.0f};
        auto clip = AudioClip::Make("x", channels, 22050, samples);
        const std::string path = PathFor("round" + std::to_string(channels) + ".wav");
        std::string error;
        ASSERT_TRUE(SaveWav16(path, *clip, &error)) << error;
        AudioClipRef back = LoadAudioClip(path);
        EXPECT_EQ(back->channels(), channels);
        EXPECT_EQ(back->frequency(), 22050);
        EXPECT_EQ(back->frames(), samples.size() / channels);
        // The clip is named after the file without its extension, not after the "x" it was saved
        // from.
        EXPECT_EQ(back->name(), "round" + std::to_string(channels));
        ASSERT_EQ(back->samples().size(), samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(back->samples()[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 32000);
    }
}

TEST_F(WavFileTest, FloatWavLoads) {
    WavSpec s;
    s.format = 3;
    s.bits = 32;
    s.channels = 2;
    s.rate = 48000;
    for (float v : {0.25f, -0.75f}) {
        uint32_t u;
        // Copies the float's bit pattern, since converting the value to an integer would lose the
        // fraction.
        std::memcpy(&u, &v, 4);
        Put(s.data, u, 4);
    }
    AudioClipRef clip = LoadAudioClip(Write("float.wav", Build(s)));
    ASSERT_EQ(clip->frames(), 1u);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_FLOAT_EQ(clip->samples()[0], 0.25f);
    EXPECT_FLOAT_EQ(clip->samples()[1], -0.75f);
}

TEST_F(WavFileTest, BadFilesGiveOneErrorNamingTheFileAndAnEmptyClip) {
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;  // empty: the file does not exist
        const char* reason;
    };
    const std::vector<uint8_t> pcm = {0, 0, 1, 0};
    // Starts from a valid file with two samples and applies one edit, so the expected reason can
    // only come from that edit. In the short.wav case the header claims 4000 bytes while 4 follow.
    auto spec = [&](auto edit) {
        WavSpec s;
        s.data = pcm;
        edit(s);
        return Build(s);
    };
    const Case cases[] = {
        {"missing.wav", {}, "cannot be opened"},
        {"text.wav",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
         "not a RIFF/WAVE"},
        {"eight.wav", spec([](WavSpec& s) { s.bits = 8; }), "8 bits"},
        {"surround.wav", spec([](WavSpec& s) { s.channels = 6; }), "6 channels"},
        {"short.wav", spec([](WavSpec& s) { s.claimedDataBytes = 4000; }), "cut short"},
        {"nodata.wav", spec([](WavSpec& s) { s.withData = false; }), "no data chunk"},
        {"noformat.wav", spec([](WavSpec& s) { s.withFormat = false; }), "no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = c.bytes.empty() ? PathFor(c.file) : Write(c.file, c.bytes);
        ExpectRefused(path, c.reason);
    }
}

}  // namespace
}  // namespace engine::test
