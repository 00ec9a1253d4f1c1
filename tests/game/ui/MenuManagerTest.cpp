// The menu manager's panel sequence on the real HUD and bus: when the end-of-level cards come,
// which one wins, what they say, the loading screen's second of game time and the event it
// raises, the HUD on loads, and the order of its handlers among the others on the bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/EventRunner.h"
#include "game/services/Delayer.h"
#include "game/ui/LoadingPanel.h"
#include "tests/game/ui/MenuTestSupport.h"

namespace {

using menu_test::kFailDelay;
using menu_test::kFrame;
using menu_test::kSuccessDelay;
using Zavo::Managers::Events::Callback;
using Zavo::Managers::Events::EventArgs;
using Zavo::Managers::Menu::PanelManager;
using Zavo::Managers::Events::BoolArgs;
using Zavo::Managers::Events::EventRunner;
using Zavo::Managers::Events::IntArgs;
using Zavo::Managers::Events::LevelLoadedArgs;

class MenuManagerTest : public menu_test::MenuTest {
protected:
    // Reads the stored number at the moment of the call, so a test that wants another level has to
    // store it first. The payload lives on the stack, which is enough because the handlers run
    // inside the raise.
    void StartLevel() {
        IntArgs level(GamePrefs::Store().GetInt("Level", 0));
        Raise(EventTypes::LevelStart, &level);
    }
    // Just the scene type varies between the tests; the other arguments are fixed.
    void Loaded(LoadSceneType type) {
        LevelLoadedArgs args(type, 0, 1, false, true, true);
        Raise(EventTypes::LevelLoaded, &args);
    }
    // Gives a readable placeholder instead of failing, so a card that has not come shows up in the
    // comparison as its caption's name.
    static std::string TextOf(const char* name) {
        const engine::Node* n = engine::ui::FindVisibleUiNode(name);
        const auto* text = n ? n->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<" + std::string(name) + " not shown>";
    }
    // Presses and releases at the centre of the visible node of that name.
    static bool TapNode(const char* name) {
        const engine::Node* n = engine::ui::FindVisibleUiNode(name);
        // A node that is not visible gives false and no tap, so callers assert on the result.
        if (!n) return false;
        Tap(engine::ui::DescribeUiNode(*n).rect.center());
        return true;
    }
};

// A pause in the middle (time scale 0) holds the card back by exactly its length.
TEST_F(MenuManagerTest, TheEndOfLevelCardsComeAfterTheirDelayOfGameTime) {
    struct Case {
        const char* name;
        EventTypes event;
        float delay;
        double pauseFor;  // real seconds at time scale 0, half a second after the event
    };
    const Case cases[] = {
        {"fail", EventTypes::LevelFail, kFailDelay, 0},
        {"fail, paused", EventTypes::LevelFail, kFailDelay, 2},
        {"success", EventTypes::LevelSuccess, kSuccessDelay, 0},
        {"success, paused", EventTypes::LevelSuccess, kSuccessDelay, 1},
    };
    // Both pauses begin 0.5 s after the event, before either delay is over. For the paused fail, 1
    // s of game time is left, so the card comes at 1.5 s of game time and 1.5 + 2 = 3.5 s of real
    // time; the paused success comes at 0.75 s and 0.75 + 1 = 1.75 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the scene, since the level's outcome and the open card would otherwise carry
        // over from the case before.
        Reboot();
        PanelManager* card =
            c.event == EventTypes::LevelFail ? menus->FailPanel() : menus->SuccessPanel();
        StartLevel();
        ASSERT_TRUE(Active(menus->GamePanel()));
        const double gameStart = engine::Time::time();
        const double realStart = engine::Time::unscaledTime();
        Raise(c.event);
        EXPECT_FALSE(SettingsButton()->activeSelf()) << "no settings once the level is decided";
        if (c.pauseFor > 0) {
            RunSeconds(0.5);
            engine::Time::SetTimeScale(0);
            RunSeconds(c.pauseFor);
            EXPECT_FALSE(Active(card)) << "game time stood still";
            engine::Time::SetTimeScale(1);
        }
        ASSERT_TRUE(RunUntil([&] { return Active(card); }, 10));
        // The card is looked for between frames, so it may be seen up to a frame late. The real
        // clock below gets a second frame of slack because RunSeconds rounds the pause to whole
        // frames.
        EXPECT_NEAR(engine::Time::time() - gameStart, c.delay, kFrame + 1e-3);
        EXPECT_NEAR(engine::Time::unscaledTime() - realStart, c.delay + c.pauseFor,
                    2 * kFrame + 1e-3);
        // Active turns true as soon as the card opens; Shown also needs full opacity and touches,
        // so it follows after the fade.
        EXPECT_TRUE(RunUntil([&] { return Shown(card); }, 1))
            << "the card fades in and takes touches";
        EXPECT_FALSE(Active(menus->GamePanel())) << "the HUD made way for the card";
    }
}

TEST_F(MenuManagerTest, TheFirstEndOfALevelWinsAndEveryOneIsLogged) {
    struct Case {
        const char* name;
        std::vector<EventTypes> events;
        bool failShown;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fail, then success",
         {EventTypes::LevelFail, EventTypes::LevelSuccess},
         true,
         {"Fail", "Success"}},
        {"success, then fail",
         {EventTypes::LevelSuccess, EventTypes::LevelFail},
         false,
         {"Success", "Fail"}},
        {"fail twice", {EventTypes::LevelFail, EventTypes::LevelFail}, true, {"Fail", "Fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reboot();
        std::vector<std::string> lines;
        // Installed after the reboot, so start-up output is not counted, and declared after lines,
        // so it is gone before the vector it writes to. Just the two exact words are kept; other
        // log lines pass by.
        engine::ScopedLogSink sink([&](engine::LogLevel, std::string_view line) {
            if (line == "Fail" || line == "Success") lines.emplace_back(line);
        });
        StartLevel();
        for (EventTypes e : c.events) Raise(e);
        // The log has both ends in the order raised, although the second one changes neither flag
        // below.
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(menus->gameOver, c.failShown);
        EXPECT_EQ(menus->youWin, !c.failShown);
        // 1.5 + 0.75 + 1 = 3.25 s outlasts both delays together, so a card wrongly scheduled by
        // the second event would have opened by now.
        RunSeconds(kFailDelay + kSuccessDelay + 1);
        EXPECT_EQ(Shown(menus->FailPanel()), c.failShown);
        // The losing card is tested with Active, the stricter check here: it must not even have
        // begun to fade in.
        EXPECT_EQ(Active(menus->SuccessPanel()), !c.failShown);
        EXPECT_EQ(Active(menus->FailPanel()), c.failShown);
    }
}

TEST_F(MenuManagerTest, ANewLevelStartOpensTheLatchAgain) {
    StartLevel();
    Raise(EventTypes::LevelFail);
    // Has to clear gameOver, or the success below would be ignored as a second end of the same
    // level, as in the test above.
    StartLevel();
    EXPECT_FALSE(menus->gameOver);
    Raise(EventTypes::LevelSuccess);
    EXPECT_TRUE(menus->youWin);
}

// The stored level number is zero-based; the win card reads it after the level progression
// (a later handler of LevelSuccess) has advanced it past the level just won.
TEST_F(MenuManagerTest, BothCardsNameTheLevelJustPlayedFromOne) {
    struct Case {
        EventTypes event;
        int stored;
        const char* caption;
        const char* expected;
    };
    const Case cases[] = {
        {EventTypes::LevelFail, 0, "FailLevelText", "Level 1"},
        {EventTypes::LevelSuccess, 0, "WinLevelText", "Level 1"},
        {EventTypes::LevelFail, 11, "FailLevelText", "Level 12"},
        {EventTypes::LevelSuccess, 11, "WinLevelText", "Level 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " with stored level " + std::to_string(c.stored));
        Reboot();
        GamePrefs::Store().SetInt("Level", c.stored);
        // Plays the part of the level progression. It is registered after the menus were set up in
        // Reboot, so it runs after the menu manager's own handler. With 11 stored, a success makes
        // it 12 before the card opens and the card must still say "Level 12"; a fail leaves 11,
        // and the card adds one.
        hub->EventManager()->Register(
            EventTypes::LevelSuccess, Callback<EventArgs>::Keyed(this, "Advance", [](EventArgs*) {
                GamePrefs::Store().SetInt("Level", GamePrefs::Store().GetInt("Level", 0) + 1);
            }));
        StartLevel();
        Raise(c.event);
        // 2 s in total, past the longer of the two delays, so either card is up and its caption
        // can be read.
        RunSeconds(kFailDelay + 0.5);
        EXPECT_EQ(TextOf(c.caption), c.expected);
    }
}

TEST_F(MenuManagerTest, TheLoadingScreenRaisesItsEventOnceASecondOfGameTimeAfterItOpens) {
    struct Case {
        const char* name;
        // The flag sent with LoadSceneStart; it decides whether LevelFinish or LevelRestart
        // follows.
        bool levelFinish;
        double pauseFor;   // real seconds at time scale 0, half a second in
        bool raisedTwice;  // a second LoadSceneStart half a second in starts the second over
        EventTypes expected;
    };
    const Case cases[] = {
        {"after a win", true, 0, false, EventTypes::LevelFinish},
        {"for a restart", false, 0, false, EventTypes::LevelRestart},
        {"after a win, paused", true, 1.5, false, EventTypes::LevelFinish},
        {"raised twice", true, 0, true, EventTypes::LevelFinish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reboot();
        Listen(EventTypes::LevelFinish);
        Listen(EventTypes::LevelRestart);
        // Taken before the raise, in game time like heardAt, so a pause does not count towards the
        // expected moment.
        const double start = engine::Time::time();
        EventRunner::LoadSceneStart(c.levelFinish);
        Zavo::Managers::Menu::LoadingPanel* loading = menus->LoadingPanel();
        ASSERT_TRUE(Active(loading));
        const engine::ui::Image* bar = loading->ProgressImage.Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->fillAmount(), 0);
        // A count of exactly one also fails if the list holds the chosen sprite twice.
        EXPECT_EQ(std::count(loading->BgSprites.begin(), loading->BgSprites.end(),
                             loading->BgImage->sprite()),
                  1)
            << "the picture is one of the backgrounds";
        RunSeconds(0.5);
        EXPECT_GT(bar->fillAmount(), 0);
        EXPECT_LT(bar->fillAmount(), 1);
        double expectedAt = 1;
        if (c.pauseFor > 0) {
            engine::Time::SetTimeScale(0);
            const float held = bar->fillAmount();
            RunSeconds(c.pauseFor);
            EXPECT_EQ(bar->fillAmount(), held);
            // In the paused case 0.5 + 1.5 = 2 s of real time have gone by here, twice the wait,
            // so a timer on real time would have raised its event already.
            EXPECT_TRUE(heard.empty());
            engine::Time::SetTimeScale(1);
        }
        if (c.raisedTwice) {
            EventRunner::LoadSceneStart(c.levelFinish);
            EXPECT_EQ(bar->fillAmount(), 0) << "the bar starts over";
            // The second raise comes at 0.5 s and the full second runs again from there: 0.5 + 1 =
            // 1.5. A first timer left running would be heard at 1 and fail the check below.
            expectedAt = 1.5;
        }
        ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, 5));
        EXPECT_EQ(heard, std::vector<EventTypes>{c.expected});
        EXPECT_NEAR(heardAt[0] - start, expectedAt, kFrame + 1e-3);
        EXPECT_EQ(bar->fillAmount(), 1);
        // Long enough for a leftover timer to raise the event a second time.
        RunSeconds(2);
        EXPECT_EQ(heard.size(), 1u) << "raised once";
        EXPECT_TRUE(Shown(loading)) << "the loading screen stays until the scene has loaded";
        Raise(EventTypes::LoadSceneFinish);
        EXPECT_TRUE(RunUntil([&] { return !Active(loading); }, 1));
    }
}

TEST_F(MenuManagerTest, TheLoadingScreenWithoutAFlagRestartsAndSaysWhy) {
    Listen(EventTypes::LevelRestart);
    std::vector<std::string> errors;
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    // Raised with null arguments, so the panel has no flag to read; it logs one error and falls
    // back to the restart.
    Raise(EventTypes::LoadSceneStart);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LoadingPanel 'LoadingPanel': Appear expects the BoolArgs"),
              std::string::npos)
        << errors[0];
    // Just over the loading screen's one second, so the fallback event has been raised.
    RunSeconds(1.2);
    EXPECT_EQ(heard, std::vector<EventTypes>{EventTypes::LevelRestart});
}

TEST_F(MenuManagerTest, LoadsShowTheHudForLevelsAndHideItForTheMainMenu) {
    Zavo::Managers::Menu::GamePanel* hud = menus->GamePanel();
    ASSERT_TRUE(Shown(hud));
    Loaded(LoadSceneType::MainMenuScene);
    EXPECT_TRUE(RunUntil([&] { return !Active(hud); }, 1)) << "faded out";
    // The HUD is active again inside the raise itself, while its fade to full opacity takes
    // further frames; hence the two separate checks.
    Loaded(LoadSceneType::LevelScene);
    EXPECT_TRUE(Active(hud));
    EXPECT_TRUE(RunUntil([&] { return Shown(hud); }, 1)) << "faded in";
}

// Lose a level, restart from the card, and the next load brings the settings button back.
TEST_F(MenuManagerTest, AfterARestartTheNextLevelHasItsSettingsButtonAgain) {
    Listen(EventTypes::SetNextLoadSceneMainMenu);
    Listen(EventTypes::LoadSceneStart);
    Listen(EventTypes::LevelRestart);
    StartLevel();
    Raise(EventTypes::LevelFail);
    ASSERT_TRUE(RunUntil([&] { return Shown(menus->FailPanel()); }, 5));
    EXPECT_EQ(engine::ui::FindVisibleUiNode("SettingsButton"), nullptr);
    ASSERT_TRUE(TapNode("RestartButton"));
    // The press raises these two at once and in this order. LevelRestart is not among them yet, as
    // it waits for the loading screen's second to pass.
    EXPECT_EQ(heard, (std::vector<EventTypes>{EventTypes::SetNextLoadSceneMainMenu,
                                              EventTypes::LoadSceneStart}));
    EXPECT_FALSE(Shown(menus->FailPanel())) << "the card leaves with the press";
    ASSERT_TRUE(RunUntil([&] { return heard.back() == EventTypes::LevelRestart; }, 2));
    // What the level loader does next: the old scene goes, the same level comes back.
    RunSeconds(1);
    // Closes the loading screen; the LevelLoaded raise after it brings the HUD back, and then the
    // level starts.
    Raise(EventTypes::LoadSceneFinish);
    Loaded(LoadSceneType::LevelScene);
    StartLevel();
    RunSeconds(1);
    EXPECT_FALSE(Active(menus->FailPanel()));
    EXPECT_FALSE(Active(menus->LoadingPanel()));
    const engine::Node* settings = engine::ui::FindVisibleUiNode("SettingsButton");
    ASSERT_NE(settings, nullptr);
    // Being visible is not enough: the button must take touches too, which a HUD still fading or
    // blocked would not allow.
    EXPECT_TRUE(engine::ui::DescribeUiNode(*settings).interactable);
}

TEST_F(MenuManagerTest, TheNextButtonLoadsOnWithTheWinFlag) {
    bool flag = false;
    std::vector<EventTypes> order;
    // Registers its own handlers because Listen drops the arguments, and here the flag matters as
    // well as the order.
    hub->EventManager()->Register(EventTypes::SetNextLoadSceneMainMenu,
                                  Callback<EventArgs>::Keyed(this, "Switch", [&](EventArgs*) {
                                      order.push_back(EventTypes::SetNextLoadSceneMainMenu);
                                  }));
    hub->EventManager()->Register(EventTypes::LoadSceneStart,
                                  Callback<EventArgs>::Keyed(this, "Load", [&](EventArgs* a) {
                                      order.push_back(EventTypes::LoadSceneStart);
                                      auto* b = dynamic_cast<BoolArgs*>(a);
                                      // A missing or different payload counts as false, so the
                                      // check for true below also proves that a BoolArgs was sent.
                                      flag = b && b->value;
                                  }));
    StartLevel();
    Raise(EventTypes::LevelSuccess);
    ASSERT_TRUE(RunUntil([&] { return Shown(menus->SuccessPanel()); }, 3));
    ASSERT_TRUE(TapNode("NextButton"));
    EXPECT_EQ(order, (std::vector<EventTypes>{EventTypes::SetNextLoadSceneMainMenu,
                                              EventTypes::LoadSceneStart}));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(Active(menus->LoadingPanel()));
}

// Leaving the level before the card came (a restart from elsewhere) calls the card off, and the
// cancelled id leaves the Delayer's list when its time is up.
TEST_F(MenuManagerTest, ACardStillWaitingWhenTheLevelIsLeftNeverComes) {
    for (EventTypes leave : {EventTypes::LevelRestart, EventTypes::LevelFinish}) {
        SCOPED_TRACE(EventTypeName(leave));
        Reboot();
        // The list is reached through a static call and is not tied to one scene, so the test
        // compares it with a copy from before instead of expecting it to be empty.
        const std::vector<int> cancelledBefore = Zavo::Utility::Delayer::CancelledDelays();
        StartLevel();
        Raise(EventTypes::LevelFail);
        EXPECT_TRUE(menus->cardPending());
        RunSeconds(0.5);
        Raise(leave);
        EXPECT_FALSE(menus->cardPending());
        // With the 0.5 s before leaving this makes 3 s, twice the fail delay: the card would have
        // come, and the cancelled id has had its time to drop out.
        RunSeconds(kFailDelay + 1);
        EXPECT_FALSE(Active(menus->FailPanel()));
        EXPECT_EQ(Zavo::Utility::Delayer::CancelledDelays(), cancelledBefore);
    }
}

TEST_F(MenuManagerTest, HalfASecondOfRealTimeAfterAReloadBeganTheCardsHide) {
    StartLevel();
    Raise(EventTypes::LevelSuccess);
    ASSERT_TRUE(RunUntil([&] { return Shown(menus->SuccessPanel()); }, 3));
    engine::Time::SetTimeScale(0);  // the hide does not wait for game time
    Raise(EventTypes::LevelFinish);
    // Checks both sides of the half second: at 0.45 s the card is still fully shown, and at 0.55 s
    // its fade has begun. The fade then ends with the time scale still at 0, so it does not need
    // game time either.
    RunSeconds(0.45);
    EXPECT_TRUE(Shown(menus->SuccessPanel()));
    RunSeconds(0.1);
    EXPECT_FALSE(Shown(menus->SuccessPanel())) << "fading out";
    EXPECT_TRUE(RunUntil([&] { return !Active(menus->SuccessPanel()); }, 1));
}

// Handlers of one event run in registration order: each probe, registered after the menus were
// set up, must find the menu manager's reaction already there.
TEST_F(MenuManagerTest, ItsHandlersRunBeforeThoseRegisteredAfterIt) {
    std::vector<std::string> seen;
    // Registers a handler that notes its key just when reacted() already holds at that moment; a
    // manager that answered later would leave a gap in seen. The condition is captured by value
    // because the handler outlives this call.
    auto probe = [&](EventTypes type, const char* key, std::function<bool()> reacted) {
        hub->EventManager()->Register(
            type, Callback<EventArgs>::Keyed(this, key, [&seen, key, reacted](EventArgs*) {
                if (reacted()) seen.emplace_back(key);
            }));
    };
    probe(EventTypes::LevelStart, "start", [&] { return !menus->youWin && !menus->gameOver; });
    probe(EventTypes::LevelSuccess, "success",
          [&] { return menus->youWin && menus->cardPending(); });
    probe(EventTypes::LevelFail, "fail", [&] { return menus->gameOver; });
    probe(EventTypes::LoadSceneStart, "load start", [&] { return Active(menus->LoadingPanel()); });
    // Says something only if the panel was fully shown before, which is why the test waits for
    // Shown ahead of raising LoadSceneFinish.
    probe(EventTypes::LoadSceneFinish, "load finish",
          [&] { return !Shown(menus->LoadingPanel()); });
    probe(EventTypes::LevelLoaded, "loaded", [&] { return Active(menus->GamePanel()); });
    StartLevel();
    Raise(EventTypes::LevelSuccess);
    // The stronger of the two starts: youWin is true from the success above, so the probe notes
    // "start" only if the manager has cleared it first.
    StartLevel();
    Raise(EventTypes::LevelFail);
    EventRunner::LoadSceneStart(true);
    RunSeconds(0.5);
    RunUntil([&] { return Shown(menus->LoadingPanel()); }, 1);
    Raise(EventTypes::LoadSceneFinish);
    // The fail has closed the latch, so youWin stays false, the success probe finds no reaction
    // and "success" is not noted a second time.
    Raise(EventTypes::LevelSuccess);  // ignored: the level has ended
    // Puts the HUD away and lets it fade out, so that "loaded" can be noted only if the manager
    // itself brings it back during the raise.
    menus->GamePanel()->Disappear();
    RunSeconds(1);
    ASSERT_FALSE(Active(menus->GamePanel()));
    Loaded(LoadSceneType::LevelScene);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "success", "start", "fail", "load start",
                                              "load finish", "loaded"}));
}

}  // namespace
