// The settings overlay: which rows it shows over the menu and over a level, the game standing
// still behind it while it keeps moving, the switches and what they keep, restart, and the two
// notes of the main menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAnimator.h"
#include "game/ui/widgets/ZavoButton.h"
#include "game/ui/widgets/ZavoToggle.h"
#include "game/visuals/RingSymbol.h"
#include "game/visuals/RingSymbols.h"
#include "tests/game/ui/MainMenuTestSupport.h"

namespace main_menu_test {
namespace {

// Opens the settings panel by event or by call, taps its controls by name, and reads the outcome
// from visible nodes, the list of events heard, the stored preferences and the time scale.
// OpenOver chooses the scene the panel lies over, raises the open call and waits until the
// controls take touches. Tests of a relaunch hand the hub a second settings manager, initialize
// it, then set up the panel again from it. They give the hub its first manager back before they
// end, because the second one is a local object.
class SettingsPanelTest : public MainMenuFixture {
protected:
    void OpenOver(LoadSceneType scene) {
        // Must be set before the call is raised, since the panel picks its rows from it when it
        // opens.
        check->NextLoadSceneType = scene;
        Raise(EventTypes::SettingsPanelOpenCall);
        // Long enough for the fade-in to finish; until then the switches and buttons refuse
        // touches and a tap would do nothing.
        Seconds(0.5f);
    }
    // Null when the node is not visible or carries no ZavoToggle, so callers assert on the result
    // before they use it.
    static ZavoToggle* ToggleNamed(const std::string& name) {
        const Node* n = Visible(name);
        return n ? n->GetComponent<ZavoToggle>() : nullptr;
    }
};

TEST_F(SettingsPanelTest, ShowsTheMenuRowsOverTheMenuAndRestartOverALevel) {
    struct Case {
        LoadSceneType scene;
        bool menuRows;
    };
    // The menu comes round again after the level, which shows that the rows are chosen afresh at
    // each opening and that hidden rows come back.
    for (const Case c :
         {Case{LoadSceneType::MainMenuScene, true}, Case{LoadSceneType::LevelScene, false},
          Case{LoadSceneType::MainMenuScene, true}}) {
        SCOPED_TRACE(c.menuRows ? "over the main menu" : "over a level");
        OpenOver(c.scene);
        EXPECT_EQ(Visible("SettingsPrivacyButton") != nullptr, c.menuRows);
        EXPECT_EQ(Visible("SettingsRatingButton") != nullptr, c.menuRows);
        EXPECT_EQ(Visible("SettingsRestartButton") != nullptr, !c.menuRows);
        for (const char* name : {"SoundToggle", "MusicToggle", "VibrationToggle", "SymbolsToggle",
                                 "SettingsCloseButton"})
            EXPECT_TRUE(Interactable(name)) << name;
        TapNamed("SettingsCloseButton");
        Seconds(0.5f);
        EXPECT_EQ(Visible("SettingsPanel"), nullptr);
    }
}

TEST_F(SettingsPanelTest, GameTimeStandsStillWhileThePanelAndItsButtonsMove) {
    Listen(EventTypes::OnPause);
    Listen(EventTypes::OnResume);
    // A ring in flight and a pending game timer.
    float flight = 0;
    // Tween and timer both run on game time: 0 to 10 in two seconds, and one second for the timer.
    // Neither may move on while the panel is open.
    engine::Tween ring = engine::Tween::Value(0, 10, 2, [&flight](float v) { flight = v; });
    bool timerFired = false;
    engine::Timer timer = engine::Timer::After(1.0, [&timerFired] { timerFired = true; });
    // A few frames put both under way, yet far from their ends, before the panel opens.
    Frames(6);
    settingsPanel->Open();
    // Compared before any frame has run: the pause is announced inside Open itself.
    EXPECT_EQ(heard, (std::vector<Heard>{Plain(EventTypes::OnPause)}));
    EXPECT_FALSE(Interactable("SoundToggle")) << "not before it is fully shown";
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    // Taken only once the time scale is known to be 0; a sample taken while game time still moved
    // would not match the later one.
    const float frozenAt = flight;
    // Two unscaled seconds would be enough to fire the timer and land the ring if game time were
    // running.
    Seconds(2);
    EXPECT_FLOAT_EQ(flight, frozenAt) << "the ring waits in the air";
    EXPECT_FALSE(timerFired);
    // The panel faded in and its card came up although game time stands still.
    EXPECT_FLOAT_EQ(settingsPanel->panelCanvasGroup()->alpha(), 1);
    auto* animator = settingsPanel->node()->GetComponent<engine::ui::UiAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentState(), "Open");
    // The state stays "Open" after its animation has ended, so name and playing flag are checked
    // separately.
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(
        settingsPanel->node()->Find("SettingsSafeFrame/SettingsFit/SettingsCard")->localScale().x,
        1);
    // A switch punches on unscaled time.
    const Node* sound = Visible("SoundToggle");
    ASSERT_NE(sound, nullptr);
    TapOn(sound);
    // Two frames into the punch the scale is away from 1; after another 0.4 s it has to be back at
    // rest exactly.
    Frames(2);
    EXPECT_NE(sound->localScale().x, 1.0f);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(sound->localScale().x, 1.0f);

    TapNamed("SettingsCloseButton");
    EXPECT_EQ(heard.back(), Plain(EventTypes::OnResume));
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Seconds(0.3f);
    EXPECT_GT(flight, frozenAt) << "the ring flies on";
    // Together with the 0.3 s above this gives 1.3 s at full speed, more than the one second the
    // timer was set to.
    Seconds(1);
    EXPECT_TRUE(timerFired);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(animator->currentState(), "Close");
    // The tween writes into the local `flight` and may still be running, so it is stopped before
    // that variable goes away.
    ring.Kill();
}

TEST_F(SettingsPanelTest, SwitchingVibrationOffKeepsItAndTellsTwice) {
    Listen(EventTypes::VibrationChange);
    OpenOver(LoadSceneType::LevelScene);
    ZavoToggle* vibration = ToggleNamed("VibrationToggle");
    ASSERT_NE(vibration, nullptr);
    EXPECT_TRUE(vibration->value) << "a first launch has every switch on";
    TapOn(vibration->node());
    EXPECT_FALSE(vibration->value);
    EXPECT_FALSE(settings.VibOn());
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(GamePrefs::Store().GetInt(Zavo::Managers::SettingsManager::kVibrationKey, -1), 0);
    // The whole list is compared: one tap gives exactly two events, both carrying false. A
    // listener has to cope with hearing the same value twice.
    EXPECT_EQ(heard, (std::vector<Heard>{WithBool(EventTypes::VibrationChange, false),
                                         WithBool(EventTypes::VibrationChange, false)}));
}

TEST_F(SettingsPanelTest, SwitchesAreKeptAcrossALaunch) {
    OpenOver(LoadSceneType::MainMenuScene);
    TapNamed("SoundToggle");
    TapNamed("MusicToggle");
    EXPECT_FALSE(settings.SoundFx());
    EXPECT_FALSE(settings.Music());
    TapNamed("SettingsCloseButton");
    Seconds(0.5f);

    // The next launch: a new settings manager on the same store, a new panel set up from it.
    Zavo::Managers::SettingsManager relaunched;
    // The hub has to know the new manager before the panel is set up again, because the panel
    // takes its switch states from there.
    hub->SetSettingsManager(&relaunched);
    relaunched.Initialize();
    EXPECT_FALSE(relaunched.SoundFx());
    EXPECT_FALSE(relaunched.Music());
    EXPECT_TRUE(relaunched.VibOn());
    settingsPanel->Initialize();
    OpenOver(LoadSceneType::MainMenuScene);
    struct Case {
        const char* toggle;
        bool on;
    };
    for (const Case c :
         {Case{"SoundToggle", false}, Case{"MusicToggle", false}, Case{"VibrationToggle", true}}) {
        ZavoToggle* toggle = ToggleNamed(c.toggle);
        ASSERT_NE(toggle, nullptr) << c.toggle;
        EXPECT_EQ(toggle->value, c.on) << c.toggle;
        EXPECT_EQ(toggle->isOn(), c.on) << c.toggle << ": what scripts see";
    }
    TapNamed("SoundToggle");
    EXPECT_TRUE(relaunched.SoundFx()) << "the panel drives the new manager";
    // `relaunched` dies with this test, so the hub must not be left pointing at it.
    hub->SetSettingsManager(&settings);
}

TEST_F(SettingsPanelTest, TheSymbolsSwitchShowsAndHidesEveryRingsSymbolAndIsKept) {
    // A ring on the board and one waiting in the pool, marked as the ring template marks them.
    auto mark = [this](ObjectType colour) {
        Node* n = settingsPanel->node()->scene()->CreateNode("Symbol");
        n->AddComponent<engine::MeshRenderer>();
        auto* symbol = n->AddComponent<RingSymbol>();
        symbol->SetColour(colour);
        return symbol;
    };
    RingSymbol* onBoard = mark(ObjectType::PurpleObject);
    RingSymbol* pooled = mark(ObjectType::YellowObject);
    // Inactive like a pooled ring, to show that the switch also reaches symbols that are not on
    // the board at that moment.
    pooled->node()->SetActive(false);

    OpenOver(LoadSceneType::LevelScene);
    ZavoToggle* symbols = ToggleNamed("SymbolsToggle");
    ASSERT_NE(symbols, nullptr);
    EXPECT_TRUE(symbols->value) << "on for a player who never chose";
    TapOn(symbols->node());
    EXPECT_FALSE(symbols->value);
    EXPECT_FALSE(RingSymbols::Shown());
    EXPECT_FALSE(onBoard->isShown());
    EXPECT_FALSE(pooled->isShown());
    EXPECT_EQ(GamePrefs::Store().GetInt(RingSymbols::kStoreKey, -1), 0);
    TapNamed("SettingsCloseButton");
    Seconds(0.5f);

    // The next launch reads it back before the panel is set up.
    Zavo::Managers::SettingsManager relaunched;
    hub->SetSettingsManager(&relaunched);
    // The shown state does not belong to a manager and outlives the old one. It is turned on by
    // hand so that a later false can only come from the store. The 0 is written afterwards, in
    // case turning it on changed the stored value.
    RingSymbols::SetShown(true);
    GamePrefs::Store().SetInt(RingSymbols::kStoreKey, 0);
    relaunched.Initialize();
    EXPECT_FALSE(RingSymbols::Shown());
    settingsPanel->Initialize();
    OpenOver(LoadSceneType::MainMenuScene);
    symbols = ToggleNamed("SymbolsToggle");
    ASSERT_NE(symbols, nullptr);
    EXPECT_FALSE(symbols->value);
    TapOn(symbols->node());
    EXPECT_TRUE(RingSymbols::Shown());
    EXPECT_TRUE(onBoard->isShown());
    EXPECT_TRUE(pooled->isShown());
    EXPECT_EQ(GamePrefs::Store().GetInt(RingSymbols::kStoreKey, -1), 1);
    // Put back for the same reason as after any relaunch: the local manager is about to be
    // destroyed.
    hub->SetSettingsManager(&settings);
}

TEST_F(SettingsPanelTest, RestartReloadsTheLevelThroughTheLoadingPanelAndCloses) {
    // Any level but a default would do; restarting must neither advance nor reset it, as the last
    // check shows.
    GamePrefs::Store().SetInt("Level", 4);
    Listen(EventTypes::OnRestartClick);
    Listen(EventTypes::LoadSceneStart);
    Listen(EventTypes::OnResume);
    OpenOver(LoadSceneType::LevelScene);
    TapNamed("SettingsRestartButton");
    // The order matters here: the restart is announced, then the load starts, and only then does
    // the closing panel let time run again.
    EXPECT_EQ(heard, (std::vector<Heard>{Plain(EventTypes::OnRestartClick),
                                         WithBool(EventTypes::LoadSceneStart, false),
                                         Plain(EventTypes::OnResume)}));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Visible("SettingsPanel"), nullptr);
    EXPECT_EQ(GamePrefs::Store().GetInt("Level", -1), 4);
}

TEST_F(SettingsPanelTest, PrivacyAndRatingAnswerWithANote) {
    OpenOver(LoadSceneType::MainMenuScene);
    EXPECT_EQ(Visible("SettingsNoteText"), nullptr);
    struct Case {
        const char* button;
        const char* note;
    };
    for (const Case c : {Case{"SettingsPrivacyButton", SettingsPanel::kPrivacyNote},
                         Case{"SettingsRatingButton", SettingsPanel::kRatingNote}}) {
        // The second button is tapped without closing the panel in between, so its note has to
        // replace the first one in the same text.
        TapNamed(c.button);
        EXPECT_EQ(TextOf("SettingsNoteText"), c.note);
    }
    TapNamed("SettingsCloseButton");
    Seconds(0.5f);
    OpenOver(LoadSceneType::MainMenuScene);
    EXPECT_EQ(Visible("SettingsNoteText"), nullptr) << "a new opening starts without the note";
}

TEST_F(SettingsPanelTest, OneOpeningPerCallAlsoAfterASecondSetUp) {
    Listen(EventTypes::OnPause);
    // The panel was set up before, and a second set-up must not subscribe it twice; otherwise one
    // call would open it twice and two pauses would be heard.
    settingsPanel->Initialize();
    Raise(EventTypes::SettingsPanelOpenCall);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SettingsPanelTest, ClosingWhenClosedStillPutsTimeBack) {
    Listen(EventTypes::OnResume);
    // Time is stopped by hand and the panel is never opened, so Exit cannot rely on having paused
    // the game itself.
    TimeManager::SetTime(0);
    settingsPanel->Exit();
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(heard, (std::vector<Heard>{Plain(EventTypes::OnResume)}));
    EXPECT_FALSE(settingsPanel->node()->activeSelf());
}

TEST_F(SettingsPanelTest, APressBesideTheCardCloses) {
    OpenOver(LoadSceneType::LevelScene);
    // Only checked to be up: the tap below goes by screen position and not to this node.
    const Node* dim = Visible("SettingsDim");
    ASSERT_NE(dim, nullptr);
    Tap({40, 40});  // the screen's corner, outside the card
    Seconds(0.5f);
    EXPECT_EQ(Visible("SettingsPanel"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace main_menu_test
