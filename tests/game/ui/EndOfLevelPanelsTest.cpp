// The built fail card, win card and loading screen on phone screens of both shapes with notches:
// the buttons and cards inside the safe area, the backdrops and the loading screen over the whole
// screen, the loading screen drawn over everything else, and its bar and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "game/ui/EndOfLevelPanels.h"
#include "game/ui/LoadingPanel.h"
#include "tests/game/ui/MenuTestSupport.h"

namespace {

using engine::ui::Rect;
using Zavo::Managers::Menu::PanelManager;

// Distinct from engine::Screen, which holds the size in use; this is one row of the table below.
struct Screen {
    const char* name;
    int width, height;
    engine::ui::SafeAreaInsets insets;
};
// Insets go left, top, right, bottom: the upright phone loses 47 at the top and 34 at the bottom.
// The last screen has none, so there the safe area is the whole screen.
constexpr Screen kScreens[] = {
    {"390x844 portrait, notch and home bar", 390, 844, {0, 47, 0, 34}},
    {"844x390 landscape, notch at the side", 844, 390, {47, 0, 47, 21}},
    {"1080x1920", 1080, 1920, {0, 0, 0, 0}},
};

class EndOfLevelPanelsTest : public menu_test::MenuTest {
protected:
    void SetUp() override {}  // each case boots on its own screen

    // Calls UiTest::SetUp instead of MenuTest's own, because the size and insets have to be set
    // before Boot builds the menus. A game still running from an earlier screen is torn down
    // first.
    void BootOn(const Screen& s) {
        TearDownIfBooted();
        engine::ui::test::UiTest::SetUp();
        engine::Screen::SetSize(s.width, s.height);
        engine::ui::SafeArea::SetInsets(s.insets);
        Boot();
        booted = true;
    }
    void TearDownIfBooted() {
        if (booted) TearDown();
        booted = false;
    }
    // gtest calls this after each case, even one that an ASSERT ended early. The flag makes it do
    // nothing when the case has already cleaned up or never booted.
    void TearDown() override {
        if (!booted) return;
        menu_test::MenuTest::TearDown();
        booted = false;
    }

    // A node that is missing or hidden is recorded as a failure and gives an empty rectangle, so
    // the remaining checks still run.
    static Rect RectOf(const char* name) {
        const engine::Node* n = engine::ui::FindVisibleUiNode(name);
        EXPECT_NE(n, nullptr) << name << " is not shown";
        return n ? engine::ui::DescribeUiNode(*n).rect : Rect{};
    }
    static bool Inside(const Rect& inner, const Rect& outer) {
        // Half a pixel of tolerance for rounding in the layout; touching edges count as inside.
        constexpr float kSlack = 0.5f;
        return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
               inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
    }
    bool booted = false;
};

TEST_F(EndOfLevelPanelsTest, CardsAndButtonsStayInsideTheSafeAreaAndBackdropsCoverTheScreen) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(s.name);
        BootOn(s);
        const Rect screen{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
        // On the first screen this leaves a height of 844 - 47 - 34 = 763.
        const Rect safe = engine::ui::SafeArea::ScreenRect(s.width, s.height);
        struct Card {
            PanelManager* panel;
            const char* content;
            const char* button;
            const char* dim;
        };
        // Filled after BootOn, as the panels belong to the menus that were just booted.
        const Card cards[] = {
            {menus->FailPanel(), "FailPanelContent", "RestartButton", "FailPanelDim"},
            {menus->SuccessPanel(), "WinPanelContent", "NextButton", "WinPanelDim"}};
        for (const Card& c : cards) {
            SCOPED_TRACE(c.button);
            c.panel->Appear(nullptr);
            RunSeconds(0.8);  // faded and popped in
            const Rect content = RectOf(c.content);
            const Rect button = RectOf(c.button);
            EXPECT_TRUE(Inside(content, safe)) << c.content;
            // With the card inside the safe area, this places the button there too.
            EXPECT_TRUE(Inside(button, content)) << c.button;
            // 44 points of a 390-point-wide phone, whatever its pixel density.
            const float fingerTip =
                44.0f * static_cast<float>(std::min(s.width, s.height)) / 390.0f;
            // The shorter side sets the scale: 44 pixels on both 390-pixel phones, about 122 on
            // the 1080-wide screen.
            EXPECT_GE(button.height, fingerTip) << "a finger-sized button";
            EXPECT_EQ(RectOf(c.dim), screen) << "the board behind takes no touch";
            // The card is gone before the next one appears, so each is measured alone.
            c.panel->Disappear();
            RunSeconds(0.5);
        }
        Zavo::Managers::Events::BoolArgs finish(true);
        menus->LoadingPanel()->Appear(&finish);
        RunSeconds(0.5);
        EXPECT_EQ(RectOf("LoadingPanel"), screen);
        EXPECT_EQ(RectOf("LoadingBase"), screen);
        // The arguments are swapped on purpose: the picture may be larger than the screen but must
        // cover it.
        EXPECT_TRUE(Inside(screen, RectOf("LoadingBackground")))
            << "the picture leaves no edge showing";
        EXPECT_TRUE(Inside(RectOf("LoadingContent"), safe));
        EXPECT_TRUE(Inside(RectOf("LoadingProgress"), safe));
    }
    // Ends the last screen's game; BootOn ended the earlier ones.
    TearDownIfBooted();
}

TEST_F(EndOfLevelPanelsTest, ThePanelsLieOverTheHudAndTheLoadingScreenOverEverything) {
    BootOn(kScreens[2]);
    const engine::Node* canvas = menus->node();
    // Order among siblings stands for drawing order here: a later child lies over an earlier one,
    // so the last is on top.
    const int last = canvas->childCount() - 1;
    EXPECT_EQ(canvas->child(last), menus->LoadingPanel()->node());
    // -1 means not found. A missing panel then fails its comparison below, since the HUD frame's
    // index is at least 0.
    int safeFrame = -1, fail = -1, win = -1;
    for (int i = 0; i <= last; ++i) {
        const std::string& name = canvas->child(i)->name();
        if (name == "HudSafeFrame") safeFrame = i;
        if (name == "FailPanel") fail = i;
        if (name == "WinPanel") win = i;
    }
    EXPECT_GE(safeFrame, 0);
    EXPECT_GT(fail, safeFrame);
    EXPECT_GT(win, safeFrame);
    // Ties the names looked up above to the panels the menus really use.
    EXPECT_EQ(menus->FailPanel()->node()->name(), "FailPanel");
    EXPECT_EQ(menus->SuccessPanel()->node()->name(), "WinPanel");
    TearDownIfBooted();
}

TEST_F(EndOfLevelPanelsTest, TheLoadingScreenPicksEachOfItsPicturesAndColoursItself) {
    BootOn(kScreens[0]);
    Zavo::Managers::Menu::LoadingPanel* loading = menus->LoadingPanel();
    // One sprite for each entry of the table, which lets the count of pictures seen be compared
    // with the table's size at the end.
    ASSERT_EQ(loading->BgSprites.size(), std::size(kLoadingBackgrounds));
    std::set<std::string> pictures;
    std::set<uint32_t> colours;
    Zavo::Managers::Events::BoolArgs restart(false);
    // Draws may repeat, so sets gather the distinct pictures and colours.
    for (int i = 0; i < 40; ++i) {
        loading->Appear(&restart);
        Frames(1);
        pictures.insert(loading->BgImage->sprite());
        const engine::Node* baseNode = engine::ui::FindVisibleUiNode("LoadingBase");
        ASSERT_NE(baseNode, nullptr);
        const engine::Color c = baseNode->GetComponent<engine::ui::Image>()->color();
        // Packs the colour as 0xRRGGBB, so pure red gives 0xFF0000; alpha is left out.
        colours.insert(static_cast<uint32_t>(c.r * 255) << 16 |
                       static_cast<uint32_t>(c.g * 255) << 8 | static_cast<uint32_t>(c.b * 255));
    }
    EXPECT_EQ(pictures.size(), std::size(kLoadingBackgrounds)) << "40 draws show every picture";
    // Two pictures sharing a colour would make this set smaller, and a colour drawn apart from its
    // picture would tend to make it larger.
    EXPECT_EQ(colours.size(), pictures.size()) << "each picture has its own colours";
    TearDownIfBooted();
}

}  // namespace
