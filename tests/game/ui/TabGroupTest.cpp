// The tab bar: which page, highlight and button state each tab choice leaves, and where the page
// slides in from.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/ui/widgets/TabGroup.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace widgets_test {
namespace {

// Builds a bar of three tabs and checks which page, highlight and button state a choice leaves,
// and how the page travels. Tab buttons and direct calls both go through ActiveButtonControl. It
// places the chosen page at x 5000 when its index is above the shown one and at -5000 otherwise,
// then slides it to 0 on game time. The bar opens on tab 1 by itself, so tests that need a page at
// rest first wait 0.6 s.
constexpr int kTabs = 3;

class TabGroupTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        LoadCanvas([&](Node* root) {
            Node* bar = engine::ui::CreateUiNode(root, "Tabs");
            bar->GetComponent<engine::ui::RectTransform>()->Stretch();
            tabs = bar->AddComponent<TabGroup>();
            for (int i = 0; i < kTabs; ++i) {
                const std::string n = std::to_string(i);
                Node* page = engine::ui::CreateUiNode(bar, "Page" + n);
                page->GetComponent<engine::ui::RectTransform>()->Stretch(0, 300, 0, 0);
                Node* button =
                    ImageBox(bar, "TabButton" + n, {-300.0f + 300 * i, -860}, {260, 150});
                button->AddComponent<engine::ui::Button>()->AddListener(
                    [this, i] { tabs->ActiveButtonControl(i); });
                Node* active = ImageBox(button, "TabActive" + n, {0, 0}, {260, 150});
                // Filled while the canvas is being built, since the bar shows its first tab
                // without any call from a test.
                tabs->tabButtons.push_back({page, button, active});
            }
        });
    }
    const tabButtonList& Tab(int i) const { return tabs->tabButtons[static_cast<size_t>(i)]; }
    float PageX(int i) const {
        return Tab(i).TabPanel->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    }
    // Only tab `shown` has its page and highlight up, and only its button refuses presses.
    void ExpectShown(int shown) {
        EXPECT_EQ(tabs->shownTab(), shown);
        for (int i = 0; i < kTabs; ++i) {
            SCOPED_TRACE("tab " + std::to_string(i));
            EXPECT_EQ(Tab(i).TabPanel->activeSelf(), i == shown);
            EXPECT_EQ(Tab(i).ActiveButton->activeSelf(), i == shown);
            EXPECT_EQ(Tab(i).Button->GetComponent<engine::ui::Button>()->interactable(),
                      i != shown);
        }
    }

    TabGroup* tabs = nullptr;
};

TEST_F(TabGroupTest, StartsOnTheSecondTabSlidingInFromTheRight) {
    ExpectShown(1);
    EXPECT_FLOAT_EQ(PageX(1), 5000);
    // About half way through the slide; the 0.3 s below bring the total to 0.55 s, by which time
    // it has ended.
    Seconds(0.25f);
    EXPECT_GT(PageX(1), 0);
    EXPECT_LT(PageX(1), 5000);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PageX(1), 0);
    EXPECT_FALSE(tabs->sliding());
}

TEST_F(TabGroupTest, SlidesFromTheRightOnlyForATabToTheRight) {
    struct Step {
        int tab;
        float from;
    };
    // Traced from tab 1: 0 lies to the left; 0 again is not to the right of itself, so it also
    // comes from the left; 2 is above 0 and comes from the right; 1 is below 2 and comes from the
    // left.
    for (const Step s : {Step{0, -5000}, Step{0, -5000}, Step{2, 5000}, Step{1, -5000}}) {
        SCOPED_TRACE("tab " + std::to_string(s.tab));
        Seconds(0.6f);
        tabs->ActiveButtonControl(s.tab);
        ExpectShown(s.tab);
        EXPECT_FLOAT_EQ(PageX(s.tab), s.from);
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(PageX(s.tab), 0);
    }
}

TEST_F(TabGroupTest, TheTabButtonsSwitchTabsAndTheShownOneTakesNoPress) {
    Seconds(0.6f);
    TapOn(Tab(2).Button.Get());
    ExpectShown(2);
    Seconds(0.6f);
    TapOn(Tab(2).Button.Get());
    // Had the press gone through, the page would have been sent back to -5000 and would still be
    // on its way.
    EXPECT_FLOAT_EQ(PageX(2), 0) << "the shown tab's button is not interactable";
}

TEST_F(TabGroupTest, PagesSlideOnGameTime) {
    Seconds(0.6f);
    engine::Time::SetTimeScale(0);
    tabs->ActiveButtonControl(0);
    Seconds(1);
    // The call itself places the page at its starting point even with time stopped; only the slide
    // waits.
    EXPECT_FLOAT_EQ(PageX(0), -5000);
    engine::Time::SetTimeScale(1);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(PageX(0), 0);
}

TEST_F(TabGroupTest, AChoiceDuringASlideReplacesIt) {
    // Chosen while the opening slide of tab 1 is still running, so the count of one tween below
    // shows that this slide was ended too.
    tabs->ActiveButtonControl(2);
    Frames(3);
    tabs->ActiveButtonControl(2);
    EXPECT_FLOAT_EQ(PageX(2), -5000) << "the same tab again comes from the left";
    EXPECT_EQ(engine::TweenSystem::activeCount(), 1u) << "only the new slide moves the page";
    Frames(1);
    EXPECT_LT(PageX(2), 0);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(PageX(2), 0);
}

TEST_F(TabGroupTest, ATabOutsideTheBarIsReportedAndChangesNothing) {
    // The nearest indexes outside the bar on either side, -1 and 3.
    for (int tab : {-1, kTabs}) {
        // A new collector for each pass, so the count of one applies to a single call.
        ErrorLines errors;
        tabs->ActiveButtonControl(tab);
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("TabGroup 'Tabs'"), std::string::npos) << errors.lines[0];
        ExpectShown(1);
    }
}

}  // namespace
}  // namespace widgets_test
