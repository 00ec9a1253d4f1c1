/*
 * Checks how the editor game settings are read from JSON: a full text gives every field, a bad one
 * gives no value and an error naming the field's path, and the asset that ships with the game
 * loads without errors.
 */
#include <gtest/gtest.h>

#include "engine/assets/DataAsset.h"
#include "game/app/EditorGameSettings.h"

namespace {

// Comes back empty both when the text is not JSON and when a field is refused; the report, which
// the caller owns, tells why.
std::optional<EditorGameSettings> Read(const char* text, engine::AssetReport& report) {
    auto json = engine::ParseJson(text, report);
    if (!json) return std::nullopt;
    return engine::ReadDataAsset<EditorGameSettings>(*json, ReadEditorGameSettings, report);
}

TEST(EditorGameSettingsTest, ReadsEveryField) {
    engine::AssetReport report("EditorGameSettings.json");
    auto s = Read(R"({"controllerType":"Swerve","startFromGameScene":true,"ActivateDebugger":true,
                      "failPanelAppearTime":1.5,"successPanelAppearTime":0.25})",
                  report);
    // Stops the test here on a failed read, because the lines below dereference the value.
    ASSERT_TRUE(s) << report.Text();
    EXPECT_EQ(s->controllerType, Zavo::Managers::ControllerType::Swerve);
    EXPECT_TRUE(s->startFromGameScene);
    EXPECT_TRUE(s->ActivateDebugger);
    EXPECT_FLOAT_EQ(s->failPanelAppearTime, 1.5f);
    EXPECT_FLOAT_EQ(s->successPanelAppearTime, 0.25f);
}

// Each text spoils one field and keeps the others valid: an unknown name, a negative time, a
// missing field, a string for a bool. The path looked for can then only come from that field.
TEST(EditorGameSettingsTest, RefusesBadValuesNamingEachPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    const Case cases[] = {
        {R"({"controllerType":"Joystick","startFromGameScene":false,"ActivateDebugger":false,
             "failPanelAppearTime":1,"successPanelAppearTime":1})",
         "$.controllerType"},
        {R"({"controllerType":"None","startFromGameScene":false,"ActivateDebugger":false,
             "failPanelAppearTime":-1,"successPanelAppearTime":1})",
         "$.failPanelAppearTime"},
        {R"({"controllerType":"None","startFromGameScene":false,"ActivateDebugger":false,
             "failPanelAppearTime":1})",
         "$.successPanelAppearTime"},
        {R"({"controllerType":"None","startFromGameScene":"yes","ActivateDebugger":false,
             "failPanelAppearTime":1,"successPanelAppearTime":1})",
         "$.startFromGameScene"},
    };
    for (const Case& c : cases) {
        engine::AssetReport report("EditorGameSettings.json");
        EXPECT_FALSE(Read(c.json, report)) << c.path;
        EXPECT_NE(report.Text().find(c.path), std::string::npos) << report.Text();
    }
}

TEST(EditorGameSettingsTest, TheShippedAssetLoads) {
    engine::AssetReport report;
    auto s = LoadEditorGameSettings(report);
    ASSERT_TRUE(s) << report.Text();
    EXPECT_FALSE(report.HasErrors());
}

}  // namespace
