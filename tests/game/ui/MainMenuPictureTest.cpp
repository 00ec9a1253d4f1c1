// The main menu and the settings overlay as drawn on phone screens, portrait and landscape: the
// title's letters, the green level button and the stage behind them are on the picture, and the
// settings card covers the middle when open. With RINGMERGE_MENU_SHOTS set to a folder, the
// pictures are also written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "tests/game/ui/MainMenuTestSupport.h"

namespace main_menu_test {
namespace {

struct ScreenSize {
    int width, height;
};
// A tall and a wide screen of the same phone size, then a larger tall one, so both arrangements of
// the menu are drawn.
constexpr ScreenSize kSizes[] = {{390, 844}, {844, 390}, {1080, 1920}};

// Pixels of `shot` inside `r` (screen pixels, origin bottom-left) for which `is` holds.
int Count(const engine::Image& shot, engine::ui::Rect r,
          const std::function<bool(engine::Color)>& is) {
    // The rectangle is cut to the picture, so parts beyond its edges are not counted and an empty
    // rectangle gives 0.
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(shot.height, static_cast<int>(r.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(shot.width, static_cast<int>(r.xMax())); ++x)
            n += is(shot.At(x, y));
    return n;
}
bool White(engine::Color c) {
    return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f;
}
bool Ink(engine::Color c) {
    return c.r < 0.35f && c.g < 0.4f && c.b < 0.55f;
}
bool Green(engine::Color c) {
    // Green must lead both other channels, not just be bright: white has 1.0 in green but leads by
    // nothing and is left out.
    return c.g > 0.55f && c.g > c.r + 0.25f && c.g > c.b + 0.15f;
}
// A piece colour standing out of the pale backdrop.
bool Saturated(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // The spread between the strongest and weakest channel: (0.9, 0.2, 0.2) gives 0.7 and counts,
    // while a pale (0.9, 0.85, 0.8) gives 0.1 and does not.
    return hi - lo > 0.5f;
}

// Each test sets the screen size, loads the menu, renders it at that same size, and counts pixels
// of a given colour inside the rectangles of named nodes. The two sizes must agree, because a
// node's rectangle is used as pixel positions in the picture.
class MainMenuPictureTest : public MainMenuFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        MainMenuFixture::TearDown();
    }
    engine::ui::Rect RectOf(const std::string& name) {
        const Node* n = Visible(name);
        EXPECT_NE(n, nullptr) << name;
        // A node that is not visible is reported and gives an empty rectangle, so the test goes on
        // and the remaining names are still checked.
        return n ? engine::ui::DescribeUiNode(*n).rect : engine::ui::Rect{};
    }
    void Shoot(const std::string& name, ScreenSize size, engine::Image& shot) {
        ASSERT_TRUE(engine::Screenshot::Render(size.width, size.height, shot));
        // Without the variable getenv returns null and nothing is written. Otherwise the file name
        // carries the size, as in main-menu-390x844.png, so the screens do not overwrite each
        // other.
        if (const char* folder = std::getenv("RINGMERGE_MENU_SHOTS"))
            engine::WritePng(std::string(folder) + "/" + name + "-" + std::to_string(size.width) +
                                 "x" + std::to_string(size.height) + ".png",
                             shot);
    }
};

TEST_F(MainMenuPictureTest, TheMenuShowsItsTitleButtonAndStageOnEveryScreen) {
    for (const ScreenSize size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine::Screen::SetSize(size.width, size.height);
        LoadMainMenu();
        Seconds(0.5f);
        engine::Image shot;
        Shoot("main-menu", size, shot);
        const engine::ui::Rect title = RectOf("MenuTitle");
        EXPECT_GT(Count(shot, title, White), 150) << "the title's white letters";
        EXPECT_GT(Count(shot, title, Ink), 150) << "and their outline";
        EXPECT_GT(Count(shot, RectOf("LevelButton"), Green), 500);
        // The stage: coloured rings beside (wide) or between (tall) the title and the button.
        const bool wide = size.width > size.height;
        const engine::ui::Rect button = RectOf("LevelButton");
        // With y counted from the bottom, a tall screen leaves the stage between the button's top
        // edge and the title's lower edge, at full width. A wide one leaves everything to the
        // right of the title, at full height.
        const engine::ui::Rect stage =
            wide ? engine::ui::Rect{title.xMax(), 0, size.width - title.xMax(),
                                    static_cast<float>(size.height)}
                 : engine::ui::Rect{0, button.yMax(), static_cast<float>(size.width),
                                    title.y - button.yMax()};
        // The threshold grows with the screen so that it asks for the same share everywhere: 822
        // pixels at 390 x 844 and 5184 at 1080 x 1920.
        EXPECT_GT(Count(shot, stage, Saturated), size.width * size.height / 400);
        // Everything a player presses lies on the screen.
        for (const char* name : {"LevelButton", "MenuSettingsButton", "MenuCurrencyText0"}) {
            const engine::ui::Rect r = RectOf(name);
            EXPECT_GE(r.x, 0) << name;
            EXPECT_GE(r.y, 0) << name;
            EXPECT_LE(r.xMax(), size.width + 0.5f) << name;
            EXPECT_LE(r.yMax(), size.height + 0.5f) << name;
        }
        // The tap brings up the level card, so all checks of the plain menu come before it. The
        // next Shoot reuses `shot` and replaces the menu's picture.
        TapNamed("LevelButton");
        Seconds(0.5f);
        Shoot("level-card", size, shot);
        EXPECT_GT(Count(shot, RectOf("PlayButton"), Green), 500);
        EXPECT_GT(Count(shot, RectOf("LevelText"), White), 100);
        // The menu is unloaded and two frames are run for that to finish, so the next pass loads a
        // fresh one at its own screen size.
        engine::SceneManager::UnloadSceneAsync(kMainMenuSceneName);
        Frames(2);
    }
}

TEST_F(MainMenuPictureTest, TheSettingsCardFitsEveryScreenOverTheMenuAndOverALevel) {
    for (const ScreenSize size : kSizes) {
        for (const LoadSceneType scene :
             {LoadSceneType::MainMenuScene, LoadSceneType::LevelScene}) {
            const bool menu = scene == LoadSceneType::MainMenuScene;
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                         (menu ? " over the menu" : " over a level"));
            engine::Screen::SetSize(size.width, size.height);
            LoadMainMenu();
            // Set before Open, because the panel's contents depend on it: the rating button is
            // expected over the menu and the restart button over a level.
            check->NextLoadSceneType = scene;
            settingsPanel->Open();
            if (menu) settingsPanel->Privacy();
            Seconds(0.6f);
            engine::Image shot;
            Shoot(menu ? "settings-menu" : "settings-level", size, shot);
            // RectOf also fails for a name that is not visible, so this loop checks that each
            // control is shown as well as that it fits. The note text is looked for only over the
            // menu, where Privacy was called.
            for (const char* name :
                 {"SettingsCloseButton", "SoundToggle", "MusicToggle", "VibrationToggle",
                  menu ? "SettingsRatingButton" : "SettingsRestartButton",
                  menu ? "SettingsNoteText" : "SettingsTitle"}) {
                const engine::ui::Rect r = RectOf(name);
                EXPECT_GE(r.x, 0) << name;
                EXPECT_GE(r.y, 0) << name;
                EXPECT_LE(r.xMax(), size.width + 0.5f) << name;
                EXPECT_LE(r.yMax(), size.height + 0.5f) << name;
            }
            EXPECT_GT(Count(shot, RectOf("SoundToggle"), Green), 300) << "a switch that is on";
            // The panel is closed and given half a second before the scene goes, so the next pass
            // starts from a closed panel.
            settingsPanel->Exit();
            Seconds(0.5f);
            engine::SceneManager::UnloadSceneAsync(kMainMenuSceneName);
            Frames(2);
        }
    }
}

}  // namespace
}  // namespace main_menu_test
