// A program linked without the Vorbis decoder: an Ogg file it is asked for plays as silence, with
// one error naming the file and saying why, instead of a crash or a silent failure.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/OggFile.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine::test {
namespace {

TEST(OggUnsupportedTest, TheShippedMusicIsRefusedWithOneErrorNamingTheFile) {
    const std::string path = SoundsFolder() + "music.ogg";
    const uint8_t oggStart[] = {'O', 'g', 'g', 'S'};
    std::string error;
    EXPECT_EQ(ParseOgg(oggStart, sizeof oggStart, "music", &error), nullptr);
    EXPECT_EQ(error, "Ogg files are not supported in this build");

    const LoggedClip l = LoadLogged(path);
    ASSERT_EQ(l.errors.size(), 1u);
    EXPECT_NE(l.errors[0].find(path), std::string::npos) << l.errors[0];
    EXPECT_NE(l.errors[0].find("Ogg files are not supported in this build"), std::string::npos)
        << l.errors[0];
    ASSERT_NE(l.clip, nullptr);
    EXPECT_EQ(l.clip->frames(), 0u);
    EXPECT_EQ(l.clip->name(), "music");
}

}  // namespace
}  // namespace engine::test
