/*
 * Checks how the settings switches and the preference lists read from and write to the key-value
 * store behind GamePrefs. The switch cases put values in that store, initialise a SettingsManager
 * and compare its getters, its events or a mixer parameter with them. The preference cases fill a
 * PrefsManager's lists by hand and read values back both through the manager and straight from the
 * store. Seeding has to come before Initialize, which is where stored values are taken up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestSupport.h"
#include "game/events/EventArgs.h"
#include "game/events/EventCallback.h"
#include "game/services/PrefsManager.h"

namespace services_test {
namespace {

using Zavo::Managers::PrefsManager;
using Zavo::Managers::Events::BoolArgs;
using Zavo::Managers::Events::EventAction;
using Zavo::Managers::Events::EventArgs;

class SettingsTest : public AudioManagerTest {
protected:
    void ListenToVibration() {
        Bus().Register(EventTypes::VibrationChange,
                       EventAction::Keyed(this, "Record", [this](EventArgs* a) {
                           // The cast is unchecked, so this handler fits only events whose
                           // argument is a BoolArgs.
                           vibration.push_back(static_cast<BoolArgs*>(a)->value);
                       }));
    }
    std::vector<bool> vibration;
};

TEST_F(SettingsTest, SwitchesReadAsOnUnlessStoredAsOne) {
    StartHub();
    struct Case {
        int stored;  // -1: absent
        bool on;
    };
    // The 2 shows that a switch compares with exactly 1: a non-zero test would read it as on.
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        // An empty store for each case, so no key carries over from the case before.
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        if (c.stored >= 0)
            for (const char* key : {SettingsManager::kVibrationKey, SettingsManager::kSoundFxKey,
                                    SettingsManager::kMusicKey})
                GamePrefs::Store().SetInt(key, c.stored);
        SettingsManager s;
        s.Initialize();
        EXPECT_EQ(s.VibOn(), c.on);
        EXPECT_EQ(s.SoundFx(), c.on);
        EXPECT_EQ(s.Music(), c.on);
    }
}

TEST_F(SettingsTest, StartAndEveryVibrationChangeAreRaisedAndStored) {
    GamePrefs::Store().SetInt(SettingsManager::kVibrationKey, 0);
    StartHub();
    // Registered before Initialize, because the raise made there is the first value expected: the
    // stored 0 gives false, then the two changes add true and false.
    ListenToVibration();
    settingsManager.Initialize();
    settingsManager.ChangeVib(true);
    settingsManager.ChangeVib(false);
    EXPECT_EQ(vibration, (std::vector<bool>{false, true, false}));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(GamePrefs::Store().GetInt(SettingsManager::kVibrationKey, -1), 0);
}

TEST_F(SettingsTest, SwitchingBackWithinAFadeEndsWhereTheLastSwitchSays) {
    StartAudio();
    settingsManager.SetMusic(false);
    Seconds(0.2);
    const float reached = Parameter("MusicVolume");
    EXPECT_LT(reached, 0);
    settingsManager.SetMusic(true);
    Frames(1);
    EXPECT_GT(Parameter("MusicVolume"), reached);  // from the volume reached, not from -80
    // Time enough for the second fade to end; a first fade still running would have pulled the
    // volume below 0.
    Seconds(0.6);
    EXPECT_EQ(Parameter("MusicVolume"), 0);
    EXPECT_EQ(GamePrefs::Store().GetInt(SettingsManager::kMusicKey, -1), 1);
    EXPECT_TRUE(settingsManager.Music());
}

TEST_F(SettingsTest, PreferencesTakeStoredValuesOrDefaultsAndWriteThem) {
    PrefsManager prefs;
    // Entries are handled in list order: the first int1 finds no key and writes its default 7, so
    // the second reads 7 and its own default 9 is never used. The stored 40 likewise beats the 3
    // of coins.
    prefs.IntPrefs = {{"int1", 7, 0}, {"int1", 9, 0}, {"coins", 3, 0}};
    prefs.FloatPrefs = {{"float1", 0.5f, 0}};
    prefs.StringPrefs = {{"string1", "blue", ""}};
    GamePrefs::Store().SetInt("coins", 40);
    GamePrefs::Store().SetFloat("float1", 2.5f);
    prefs.Initialize();
    EXPECT_EQ(PrefsManager::Instance.Get(), &prefs);

    EXPECT_EQ(prefs.GetInt(PrefIntID::int1), 7);
    EXPECT_EQ(prefs.IntPrefs[1].GetIntValue(), 7);  // the duplicate found the key the first wrote
    EXPECT_EQ(prefs.IntPrefs[2].GetIntValue(), 40);
    EXPECT_EQ(prefs.GetFloat(PrefFloatID::float1), 2.5f);
    EXPECT_EQ(GamePrefs::Store().GetString("string1"), "blue");

    prefs.SetInt(PrefIntID::int1, 11);
    EXPECT_EQ(GamePrefs::Store().GetInt("int1"), 11);
    EXPECT_EQ(prefs.IntPrefs[1].GetIntValue(), 7);  // only the first entry of a name is used

    PrefsManager other;
    other.Initialize();
    EXPECT_EQ(PrefsManager::Instance.Get(), &prefs);  // the first registered stays
}

TEST_F(SettingsTest, APreferenceWithoutEntryIsAnError) {
    PrefsManager prefs;
    // Made before both calls so that it catches one error from the read and one from the write.
    LogLines log;
    EXPECT_EQ(prefs.GetInt(PrefIntID::int1), 0);
    prefs.SetString(PrefStringID::string1, "x");
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_FALSE(GamePrefs::Store().HasKey("string1"));
}

TEST(SettingsAssets, TheAuthoredAssetsLoad) {
    engine::AssetReport report;
    auto settings = Zavo::Managers::LoadSettingsManager(report);
    ASSERT_TRUE(settings) << report.Text();
    EXPECT_TRUE(settings->VibOn());
    auto prefs = Zavo::Managers::LoadPrefsManager(report);
    ASSERT_TRUE(prefs) << report.Text();
    // The report is shared by both loads, so it is checked after the second.
    EXPECT_TRUE(report.problems().empty()) << report.Text();
    EXPECT_EQ(prefs->IntPrefs.at(0).PrefName, "int1");
}

}  // namespace
}  // namespace services_test
