/*
 * Checks the smaller services around the hub: haptics, the asset table, remote configuration,
 * configuration variables and the analytics hooks. Tests that need events or saved settings use
 * the fixture and call StartHub first, while the asset, pattern and remote default tests build
 * their objects directly. Haptic requests end in a recorder, so the tests count what got through
 * instead of driving a device.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/assets/DataAsset.h"
#include "engine/platform/Haptics.h"
#include "game/events/EventArgs.h"
#include "game/services/AssetManager.h"
#include "game/services/HapticControllerZavo.h"
#include "game/services/RemoteConfigGetter.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/SDKManager.h"
#include "game/services/ScriptableVariable.h"
#include "game/services/SettingsManager.h"

namespace services_test {
namespace {

using Zavo::Managers::SDKManager;
using Zavo::Managers::SettingsManager;
using Zavo::Utility::HapticControllerZavo;
using Zavo::Utility::RemoteConfigManager;

class HubServicesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto r = std::make_unique<engine::HapticsRecorder>();
        // Haptics takes ownership on the next line, so this pointer is only for looking and must
        // not be used once the output is replaced in TearDown.
        recorder = r.get();
        engine::Haptics::SetOutput(std::move(r));
    }
    void TearDown() override {
        // Removes the recorder from the shared haptics output, so that a later test cannot write
        // into this one's.
        engine::Haptics::SetOutput(nullptr);
        ServicesTest::TearDown();
    }
    engine::HapticsRecorder* recorder = nullptr;
};

TEST_F(HubServicesTest, VibrationFollowsTheSwitchAtEveryRequest) {
    StartHub();
    SettingsManager settingsManager;
    hub->SetSettingsManager(&settingsManager);
    // The switch is read through the settings manager, so it is registered and initialised before
    // the first vibration request.
    settingsManager.Initialize();
    HapticControllerZavo* haptics = HapticControllerZavo::Instance();
    ASSERT_NE(haptics, nullptr);

    haptics->Vibrate(engine::HapticTypes::MediumImpact);
    EXPECT_EQ(recorder->count(engine::HapticTypes::MediumImpact), 1u);
    settingsManager.ChangeVib(false);
    // The fallback of -1 separates a stored 0 from a key that was not written at all.
    EXPECT_EQ(GamePrefs::Store().GetInt(SettingsManager::kVibrationKey, -1), 0);
    // Runs from -1, one below the presets that start at 0, through the last preset. With the
    // switch off none may reach the recorder, so the total stays at the single MediumImpact from
    // before.
    for (int t = -1; t < int(engine::kHapticTypesCount); ++t)
        haptics->Vibrate(static_cast<engine::HapticTypes>(t));
    EXPECT_EQ(recorder->total(), 1u);
    settingsManager.ChangeVib(true);
    haptics->Vibrate(engine::HapticTypes::Success);
    // None is not recorded even with the switch on: the total goes from 1 to 2 through Success
    // alone, and Success remains the last entry.
    haptics->Vibrate(engine::HapticTypes::None);
    EXPECT_EQ(recorder->total(), 2u);
    EXPECT_EQ(recorder->last(), engine::HapticTypes::Success);
}

TEST(HapticPatterns, EveryPresetHasAPatternAndNoneHasNone) {
    for (size_t t = 0; t < engine::kHapticTypesCount; ++t) {
        const auto type = static_cast<engine::HapticTypes>(t);
        const engine::HapticPattern p = engine::PatternOf(type);
        // Pulses and pauses alternate, so a pattern of 3 is pulse, pause, pulse. An odd length
        // also rules out an empty pattern for a real preset.
        EXPECT_EQ(p.length % 2, 1u) << engine::HapticTypeName(type);  // ends on a pulse
        for (size_t i = 0; i < p.length; ++i) EXPECT_GT(p.milliseconds[i], 0u);
    }
    EXPECT_EQ(engine::PatternOf(engine::HapticTypes::None).length, 0u);
}

TEST(AssetTable, LooksUpByExactKeyAndKeepsTheFirstOfADuplicate) {
    AssetManager assets;
    assets.templateData = {
        {"CurrencyUI", {"CurrencyUI"}}, {"Coin", {"CoinA"}}, {"Coin", {"CoinB"}}};
    assets.spriteData = {{"Coin", {"ui/coin.png"}}};
    // Created before Initialize, because the duplicate is reported while the tables are being
    // indexed.
    LogLines log;
    assets.Initialize();
    ASSERT_EQ(log.errors.size(), 1u);
    // The later row is the one blamed. Counting from 0, the second Coin is templateData[2], and
    // CoinA from row 1 stays in force.
    EXPECT_NE(log.errors[0].find("templateData[2]"), std::string::npos) << log.errors[0];
    EXPECT_EQ(assets.GetTemplate("Coin").name, "CoinA");
    EXPECT_EQ(assets.GetSprite("Coin").name, "ui/coin.png");  // arrays are separate tables
    // Lookup is case sensitive, and a miss gives an empty reference, not an error.
    EXPECT_TRUE(assets.GetTemplate("currencyui").Empty());
    EXPECT_TRUE(assets.GetTemplate("Nothing").Empty());
    EXPECT_TRUE(assets.GetMaterial("Coin").Empty());
    EXPECT_TRUE(assets.GetTexture2D("Coin").Empty());
}

TEST(AssetTable, TheAuthoredTableHasTheCurrencyTemplate) {
    engine::AssetReport report;
    auto assets = LoadAssetManager(report);
    ASSERT_TRUE(assets) << report.Text();
    // Warnings count too: the shipped file must load with no remarks at all.
    EXPECT_TRUE(report.problems().empty()) << report.Text();
    assets->Initialize();
    EXPECT_EQ(assets->GetTemplate("CurrencyUI").name, "CurrencyUI");
}

TEST(AssetTable, ADuplicateKeyInTheFileIsReportedWithItsPath) {
    engine::AssetReport report("assets/Managers/AssetManager.json");
    auto json = engine::ParseJson(
        R"({"spriteData":[],"templateData":[{"key":"A","value":"x"},{"key":"A","value":"y"}],
            "materialData":[],"textureData":[]})",
        report);
    ASSERT_TRUE(json);
    auto assets = engine::ReadDataAsset<AssetManager>(*json, ReadAssetManager, report);
    // A duplicate key does not refuse the file; the table is still built and the report points at
    // the second row, index 1.
    ASSERT_TRUE(assets);
    EXPECT_NE(report.Text().find("$.templateData[1].key"), std::string::npos) << report.Text();
}

TEST(RemoteConfig, AnswersWithTheCallersDefault) {
    const RemoteConfigManager remote;
    EXPECT_EQ(remote.GetIntConfig("lives", 3), 3);
    EXPECT_EQ(remote.GetFloatConfig("speed", 1.5f), 1.5f);
    EXPECT_TRUE(remote.GetBoolConfig("ads", true));
    const std::vector<int> ints = {1, 2};
    const std::vector<float> none;
    // Addresses are compared, not contents: the array getters hand back the caller's own vector by
    // reference. A default passed to them must therefore outlive the use of the result.
    EXPECT_EQ(&remote.GetIntArrayConfig("levels", ints), &ints);
    EXPECT_EQ(&remote.GetFloatArrayConfig("weights", none), &none);
    EXPECT_TRUE(remote.GetFloatArrayConfig("weights", none).empty());
}

TEST_F(HubServicesTest, VariablesKeepTheirValuesAcrossRefreshes) {
    StartHub();
    ASSERT_NE(hub->RemoteConfigManager(), nullptr);  // made with the hub
    BoolVariable flag;
    flag.value = true;
    FloatVariable speed;
    speed.value = 2.5f;
    IntVariable lives;
    lives.name = "lives";
    lives.value = 3;
    auto* getter = managers->AddComponent<RemoteConfigGetter>();
    // The null entry checks that the getter passes over an empty slot in its list.
    getter->variables = {&flag, &speed, &lives, nullptr};
    getter->Initialize();
    Zavo::Managers::Events::LevelLoadedArgs loaded(LoadSceneType::LevelScene, 0, 1, false, false,
                                                   false);
    // Raises a level load after the getter has started. With no remote values to apply, every
    // variable must keep the value it was given above.
    Bus().InvokeEvent(EventTypes::LevelLoaded, &loaded);
    EXPECT_TRUE(flag.value);
    EXPECT_EQ(speed.value, 2.5f);
    EXPECT_EQ(lives.value, 3);
}

TEST_F(HubServicesTest, AnalyticsHooksRegisterOnce) {
    StartHub();
    // The hub's own start-up may already have handlers on LevelStart, so the test measures growth
    // from this count. LevelFail and LevelSuccess are expected to hold the analytics handler
    // alone.
    const size_t before = Bus().Entry(EventTypes::LevelStart).size();
    SDKManager* sdk = SDKManager::Instance();
    sdk->Initialize();
    // The second call must add no handlers, or each level event would be handled twice.
    sdk->Initialize();
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(Bus().Entry(EventTypes::LevelStart).size(), before + 1);
    EXPECT_EQ(Bus().Entry(EventTypes::LevelFail).size(), 1u);
    EXPECT_EQ(Bus().Entry(EventTypes::LevelSuccess).size(), 1u);
    Zavo::Managers::Events::IntArgs level(4);
    Bus().InvokeEvent(EventTypes::LevelStart, &level);  // handled quietly
}

}  // namespace
}  // namespace services_test
