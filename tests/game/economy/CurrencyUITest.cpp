// The currency counter from its template: what it shows, how it counts and when it punches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyUI.h"
#include "game/ui/UiTemplates.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ui::test::UiTest;
using Zavo::Managers::CurrencyUI;

// Plays the counter frame by frame without a hub or bus: SetUp makes it from the template, and the
// tests call it directly and read the label, the amount shown and the scale of the punched node.
// Initialize and SetCurrency jump to an amount, while SetCurrencyIncremental starts a count that
// moves as Frames runs. The tests therefore step frames before they look at a count's progress or
// a punch.
class CurrencyUITest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterUiTemplates();
        engine::ui::Canvas* canvas = LoadCanvas([&](engine::Node* root) {
            root_ = engine::TemplateRegistry::Shared().Instantiate(kCurrencyUITemplate,
                                                                   engine::ui::CreateUiNode(root, "Hud"));
        });
        canvas->SetAtlas(engine::ui::Atlas::Default());
        ASSERT_NE(root_, nullptr);
        counter = root_->GetComponent<CurrencyUI>();
        ASSERT_NE(counter, nullptr);
        label = counter->currencyAmountText.Get();
        punched = counter->punchAnimationParent.Get();
    }
    void TearDown() override {
        // One test stops game time, and the scale is global, so it is put back here even when that
        // test fails halfway.
        engine::Time::SetTimeScale(1);
        UiTest::TearDown();
    }
    std::string Shown() const { return label->text(); }
    // At rest the scale is exactly 1 on all axes, so any difference means a punch is under way.
    bool Punching() const { return punched->localScale() != engine::Vec3{1, 1, 1}; }

    engine::Node* root_ = nullptr;
    CurrencyUI* counter = nullptr;
    engine::ui::Text* label = nullptr;
    engine::Node* punched = nullptr;
};

TEST_F(CurrencyUITest, ShowsAmountAndSignAndPunchesOnlyOnAChange) {
    counter->Initialize("coin", "", 0);
    Frames(2);
    EXPECT_EQ(Shown(), "0");
    EXPECT_FALSE(Punching()) << "starting at 0 changes nothing";

    counter->Initialize("coin", "$", 5);
    Frames(2);
    EXPECT_EQ(Shown(), "5$");
    EXPECT_TRUE(Punching());
    Frames(60);
    EXPECT_FALSE(Punching()) << "the punch settles back to rest";

    counter->SetCurrency(5);
    Frames(2);
    EXPECT_FALSE(Punching()) << "the same amount again does not punch";
}

TEST_F(CurrencyUITest, CountsUpEasingIntoTheTargetOnGameTime) {
    counter->Initialize("coin", "", 0);
    counter->SetCurrencyIncremental(100);
    std::vector<int> seen{counter->shownAmount()};
    // 40 frames at 60 a second are about 0.67 s; the limit keeps a count that does not end from
    // hanging the test, while a normal one leaves through counting().
    for (int frame = 0; frame < 40 && counter->counting(); ++frame) {
        Frames(1);
        seen.push_back(counter->shownAmount());
    }
    EXPECT_EQ(seen.front(), 0) << "the first step starts from the amount shown";
    EXPECT_FALSE(counter->counting()) << "done within about half a second";
    EXPECT_EQ(Shown(), "100");
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    // Quick at first: past a third of the way within a tenth of a second.
    ASSERT_GT(seen.size(), 7u);
    // seen[0] was taken before any frame ran, so seen[6] is the amount after six frames.
    EXPECT_GT(seen[6], 33);

    // Game time stopped (the settings panel open): the count's clock waits, so it never ends
    // (each step still closes a share of the gap, as every step does).
    counter->SetCurrencyIncremental(50);
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(counter->counting());
    // This count runs down from 100, so the shown amount nears 50 from above and may even reach it
    // while counting() stays true.
    EXPECT_GE(counter->shownAmount(), 50);
    engine::Time::SetTimeScale(1);
    Frames(40);
    EXPECT_EQ(Shown(), "50");
}

TEST_F(CurrencyUITest, ANewCountRestartsFromWhatIsShownAndSettlesOnTheLatest) {
    counter->Initialize("coin", "", 0);
    counter->SetCurrencyIncremental(100);
    Frames(5);
    const int midway = counter->shownAmount();
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 100);
    counter->SetCurrencyIncremental(200);
    EXPECT_EQ(counter->shownAmount(), midway);
    // Tracks the peak over the frames, since the final text alone would not show a count that
    // overshot 200 and came back.
    int highest = midway;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        highest = std::max(highest, counter->shownAmount());
    }
    EXPECT_EQ(Shown(), "200");
    EXPECT_EQ(highest, 200);
}

}  // namespace
