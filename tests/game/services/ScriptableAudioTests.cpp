/*
 * Runs clip paths through the reader of the sound table and checks which are refused. A path may
 * name a file below the assets folder or be empty; absolute paths and paths that climb out are
 * errors that carry their JSON position.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/services/ScriptableAudio.h"

namespace {

using Zavo::Managers::Audio::ReadScriptableAudio;
using Zavo::Managers::Audio::ScriptableAudio;

TEST(ScriptableAudio, SoundFilesStayInsideTheAssetsFolder) {
    // Climbing is judged over the whole path: in sounds/../../x the first step up only leaves
    // sounds, and the second leaves the assets folder.
    struct Case {
        const char* clip;
        bool refused;
    } cases[] = {
        {"sounds/take.wav", false}, {"", false},
        {"/dev/zero", true},        {"../../secret.wav", true},
        {"sounds/../../x", true},   {"/etc/passwd", true},
    };
    for (const Case& c : cases) {
        // All the other fields are present and valid, so an error can only come from the clip.
        const nlohmann::json json = {{"audioData",
                                      {{{"audioName", "Take"},
                                        {"clip", c.clip},
                                        {"volume", 1.0},
                                        {"minPitch", 1.0},
                                        {"maxPitch", 1.0},
                                        {"pitchIncrementValue", 0.0},
                                        {"picthIncreaseMode", false},
                                        {"isMusic", false}}}}};
        engine::AssetReport report("assets/Audio/ScriptableAudio.json");
        ScriptableAudio table;
        ReadScriptableAudio(engine::JsonReader(json, report), table);
        // Accepted paths must leave the report free of errors, so this also shows that the rest of
        // the row is sound.
        EXPECT_EQ(report.HasErrors(), c.refused) << c.clip << "\n" << report.Text();
        if (c.refused) {
            EXPECT_NE(report.Text().find("$.audioData[0].clip: expected a file path inside the "
                                         "assets folder"),
                      std::string::npos)
                << report.Text();
        }
    }
}

}  // namespace
