// The main menu as a player meets it: the level button and the level card show the next level,
// the card pops in and out, and play starts exactly one load towards the level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/PlayMenuLevelInfoPanel.h"
#include "tests/game/ui/MainMenuTestSupport.h"

namespace main_menu_test {
namespace {

class MainMenuTest : public MainMenuFixture {
protected:
    PlayMenuLevelInfoPanel* Card() {
        return engine::SceneManager::FindComponent<PlayMenuLevelInfoPanel>();
    }
};

TEST_F(MainMenuTest, TheButtonAndTheCardShowTheStoredLevelCountedFromOne) {
    struct Case {
        int stored;  // -1: nothing stored, a first launch
        const char* button;
        const char* card;
    };
    const Case cases[] = {
        {-1, "1.LEVEL", "LEVEL 1"}, {0, "1.LEVEL", "LEVEL 1"}, {9, "10.LEVEL", "LEVEL 10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) GamePrefs::Store().SetInt("Level", c.stored);
        LoadMainMenu();
        EXPECT_EQ(TextOf("LevelButtonLabel"), c.button);
        EXPECT_EQ(Visible("PlayButton"), nullptr) << "the card waits for the level button";
        TapNamed("LevelButton");
        Seconds(0.4f);
        EXPECT_EQ(TextOf("LevelText"), c.card);
        EXPECT_TRUE(Interactable("PlayButton"));
        engine::SceneManager::UnloadSceneAsync(kMainMenuSceneName);
        Frames(2);
    }
}

TEST_F(MainMenuTest, TheCardPunchesOnGameTimeAndShrinksWhileItFades) {
    LoadMainMenu();
    PlayMenuLevelInfoPanel* card = Card();
    ASSERT_NE(card, nullptr);
    card->Appear(nullptr);
    Frames(1);
    EXPECT_GT(card->node()->localScale().x, 1.0f) << "it pops out first";
    // Game time stopped: the punch holds where it is.
    engine::Time::SetTimeScale(0);
    const float held = card->node()->localScale().x;
    Frames(10);
    EXPECT_FLOAT_EQ(card->node()->localScale().x, held);
    engine::Time::SetTimeScale(1);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(card->node()->localScale().x, 1.0f) << "and rests at its size";

    card->Disappear();
    Frames(1);
    EXPECT_LT(card->node()->localScale().x, 1.0f) << "it shrinks as it goes";
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(card->node()->localScale().x, 1.0f);
    EXPECT_FALSE(card->node()->activeSelf());
    EXPECT_EQ(Visible("PlayButton"), nullptr);
}

TEST_F(MainMenuTest, PlayTurnsTheNextLoadToTheLevelAndStartsOneLoad) {
    LoadMainMenu();
    Listen(EventTypes::PlayButtonClick);
    Listen(EventTypes::LoadSceneStart);
    ASSERT_EQ(check->NextLoadSceneType, LoadSceneType::MainMenuScene);
    TapNamed("LevelButton");
    Seconds(0.4f);
    TapNamed("PlayButton");
    EXPECT_EQ(check->NextLoadSceneType, LoadSceneType::LevelScene);
    // The switch registered first and answers inside the raise, so its load is heard first.
    EXPECT_EQ(heard, (std::vector<Heard>{WithBool(EventTypes::LoadSceneStart, false),
                                         Plain(EventTypes::PlayButtonClick)}));
    // A second tap before the loading panel covers the menu starts nothing more.
    if (const Node* play = Visible("PlayButton")) TapOn(play);
    Card()->PlayButtonClick();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MainMenuTest, TheCardClosesFromItsButtonAndFromBesideIt) {
    LoadMainMenu();
    for (bool besideTheCard : {false, true}) {
        SCOPED_TRACE(besideTheCard ? "beside the card" : "close button");
        TapNamed("LevelButton");
        Seconds(0.4f);
        ASSERT_TRUE(Interactable("PlayButton"));
        if (besideTheCard)
            Tap({40, 40});  // the screen's bottom-left corner, on the dimmed menu
        else
            TapNamed("PlayMenuInfoCloseButton");
        Seconds(0.4f);
        EXPECT_EQ(Visible("PlayButton"), nullptr);
        EXPECT_TRUE(Interactable("LevelButton")) << "the menu takes touches again";
    }
}

TEST_F(MainMenuTest, ShowsTheCoinsAndFollowsThem) {
    LoadMainMenu();
    EXPECT_EQ(TextOf("MenuCurrencyText0"), "120");
    currencies.currencies[0].currencyAmount = 170;
    Zavo::Managers::Events::CurrencyArgs earned(0, 50, false);
    hub->EventManager()->InvokeEvent(EventTypes::CurrencyEarned, &earned);
    Frames(1);
    EXPECT_EQ(TextOf("MenuCurrencyText0"), "170");
}

TEST_F(MainMenuTest, TheSettingsButtonOpensTheSettingsWithTheMenuRows) {
    LoadMainMenu();
    Listen(EventTypes::SettingsPanelOpenCall);
    TapNamed("MenuSettingsButton");
    Seconds(0.4f);
    EXPECT_EQ(heard, (std::vector<Heard>{Plain(EventTypes::SettingsPanelOpenCall)}));
    EXPECT_TRUE(Interactable("SettingsCloseButton"));
    EXPECT_NE(Visible("SettingsPrivacyButton"), nullptr);
    EXPECT_EQ(Visible("SettingsRestartButton"), nullptr) << "no level to restart yet";
}

}  // namespace
}  // namespace main_menu_test
