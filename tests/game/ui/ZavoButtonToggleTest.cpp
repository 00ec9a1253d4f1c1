// The punching button and the two-state switch, pressed through the real pointer routing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/PointerInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/widgets/ZavoButton.h"
#include "game/ui/widgets/ZavoToggle.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace widgets_test {
namespace {

// Puts a ZavoButton or a ZavoToggle on a test canvas, presses it through the pointer or calls it
// directly, and checks scale, look and callbacks. A punch swings the node's scale on unscaled time
// and ends at the scale the node had at rest. The toggle flips on release, changes sprite and
// colour, calls back with the new state and starts the punch of the button it was given. Setup
// changes the state silently.
const Vec3 kRest{1, 1, 1};

// The parameter says whether the ZavoButton is added before the push button. The TEST_F tests on
// this fixture have no parameter, so they must not call GetParam and pass the order themselves.
class ZavoButtonTest : public WidgetTest, public ::testing::WithParamInterface<bool> {
protected:
    // A push button with a ZavoButton, added before or after the push button.
    void Build(bool zavoFirst) {
        LoadCanvas([&](Node* root) {
            node = ImageBox(root, "PunchButton", {0, 0}, {300, 140});
            // A click has to start the punch in either order, so the ZavoButton cannot count on
            // the push button being there when it is added.
            if (zavoFirst) zavo = node->AddComponent<ZavoButton>();
            node->AddComponent<engine::ui::Button>()->AddListener([this] { ++clicks; });
            if (!zavoFirst) zavo = node->AddComponent<ZavoButton>();
        });
    }
    Node* node = nullptr;
    ZavoButton* zavo = nullptr;
    int clicks = 0;
};

TEST_P(ZavoButtonTest, AClickPunchesOnUnscaledTimeWhileTheGameIsPaused) {
    Build(GetParam());
    engine::Time::SetTimeScale(0);
    TapOn(node);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(zavo->punching());
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        // Collected over ten frames, because a punch swings through its rest scale and a single
        // frame could happen to read it there.
        moved = moved || node->localScale() != kRest;
    }
    EXPECT_TRUE(moved) << "the punch plays with game time stopped";
    // The full duration on top of the ten frames already run, so the punch is sure to have ended.
    Seconds(zavo->punchDuration());
    EXPECT_FALSE(zavo->punching());
    EXPECT_EQ(node->localScale(), kRest);
}

INSTANTIATE_TEST_SUITE_P(AddedBeforeOrAfterThePushButton, ZavoButtonTest, ::testing::Bool());

TEST_F(ZavoButtonTest, ASecondPressEndsTheFirstPunchAtRest) {
    Build(false);
    zavo->SetPunch(0.5f, 1.0f, 4);
    zavo->OnClick();
    Frames(10);
    // Makes sure the second click really falls within the first punch; otherwise the check after
    // it would prove nothing.
    ASSERT_NE(node->localScale(), kRest);
    zavo->OnClick();
    // Read before any frame runs. If the first punch were merely dropped, the second would begin
    // from a displaced scale and the node could end away from its rest.
    EXPECT_EQ(node->localScale(), kRest) << "the first punch completed at once";
    EXPECT_TRUE(zavo->punching()) << "and a new one started";
    Frames(3);
    EXPECT_NE(node->localScale(), kRest);
    Seconds(1.0f);
    EXPECT_EQ(node->localScale(), kRest);
}

TEST_F(ZavoButtonTest, PunchesAroundAScaledRest) {
    Build(false);
    // Set after the ZavoButton was added, so the rest scale must not be assumed to be 1 or fixed
    // at that point.
    node->SetLocalScale({2, 2, 2});
    zavo->OnClick();
    Frames(5);
    zavo->OnClick();
    EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2}));
    Seconds(0.5f);
    EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2}));
}

class ZavoToggleTest : public WidgetTest {
protected:
    const engine::Color kOn = engine::Color::Hex(0x2FBF71);
    const engine::Color kOff = engine::Color::Hex(0xC9CCE0);

    void SetUp() override {
        WidgetTest::SetUp();
        LoadCanvas([&](Node* root) {
            holder = engine::ui::CreateUiNode(root, "Holder");
            holder->GetComponent<engine::ui::RectTransform>()->Stretch();
            group = holder->AddComponent<engine::ui::CanvasGroup>();
            node = ImageBox(holder, "SoundToggle", {0, 0}, {240, 120});
            background = node->GetComponent<engine::ui::Image>();
            icon = ImageBox(node, "Icon", {0, 0}, {80, 80})->GetComponent<engine::ui::Image>();
            toggle = node->AddComponent<ZavoToggle>();
            // The switch is "solid" with kOn when on and "panel" with kOff when off; ExpectLook
            // checks these same pairs.
            toggle->SetLooks(icon, background, "solid", kOn, "panel", kOff);
            punch = node->AddComponent<ZavoButton>();
            toggle->SetPunchButton(punch);
        });
        // Each callback adds an entry to `calls`, so its length counts the switches and its values
        // give their order.
        toggle->Setup(true, [this](bool on) { calls.push_back(on); });
    }
    void ExpectLook(bool on) {
        EXPECT_EQ(toggle->value, on);
        EXPECT_EQ(toggle->isOn(), on) << "what tools and scripts read";
        EXPECT_EQ(icon->sprite(), on ? "solid" : "panel");
        EXPECT_EQ(background->color(), on ? kOn : kOff);
    }

    Node* holder = nullptr;
    Node* node = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::Image* background = nullptr;
    engine::ui::Image* icon = nullptr;
    ZavoToggle* toggle = nullptr;
    ZavoButton* punch = nullptr;
    std::vector<bool> calls;
};

TEST_F(ZavoToggleTest, SetupShowsTheStateWithoutCallingBack) {
    ExpectLook(true);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(punch->punching());
    // The state really changes here, from on to off, and still no callback comes: only a press may
    // report a change.
    toggle->Setup(false, [this](bool on) { calls.push_back(on); });
    ExpectLook(false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ZavoToggleTest, EachReleaseSwitchesCallsBackAndPunches) {
    engine::Time::SetTimeScale(0);
    TapOn(node);
    ExpectLook(false);
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_TRUE(punch->punching());
    TapOn(node);
    ExpectLook(true);
    // Toggle and ZavoButton share this node. If one tap were handled twice the state would flip
    // back, and four entries would be listed.
    EXPECT_EQ(calls, (std::vector<bool>{false, true})) << "one switch per tap, not two";
}

TEST_F(ZavoToggleTest, AReleaseOffTheToggleStillSwitches) {
    auto& pointer = engine::PointerInput::Primary();
    const Vec2 at = CentreOf(node);
    pointer.Press(at.x, at.y);
    Frames(1);
    // Well outside the toggle. The press decides which node gets the release, so the finger's
    // place at the end does not matter.
    pointer.Move(at.x + 400, at.y + 600);
    Frames(1);
    pointer.Release();
    Frames(1);
    ExpectLook(false);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(ZavoToggleTest, ANonInteractableToggleIgnoresPresses) {
    // The group sits on the parent, so the toggle has to take its state from there and not just
    // from its own node.
    group->SetInteractable(false);
    Frames(1);
    TapOn(node);
    ExpectLook(true);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(punch->punching());

    // Interactable at the press, not at the release: a panel that began to hide.
    group->SetInteractable(true);
    Frames(1);
    auto& pointer = engine::PointerInput::Primary();
    const Vec2 at = CentreOf(node);
    pointer.Press(at.x, at.y);
    Frames(1);
    // Turned off after the press was taken but before the release is handled, so the toggle has to
    // look at its state again on release.
    group->SetInteractable(false);
    pointer.Release();
    Frames(1);
    ExpectLook(true);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ZavoToggleTest, KeepsTheKnobConfigurationAndReplacesTheCallback) {
    toggle->SetKnob({-40, 0}, {40, 0}, 0.25f, engine::Ease::OutBack);
    // The off position comes first in SetKnob and the on position second, as the two lookups show.
    EXPECT_EQ(toggle->knobPosition(false), (Vec2{-40, 0}));
    EXPECT_EQ(toggle->knobPosition(true), (Vec2{40, 0}));
    EXPECT_EQ(toggle->knobTransitionDuration(), 0.25f);
    EXPECT_EQ(toggle->knobEase(), engine::Ease::OutBack);

    std::vector<bool> second;
    // Setting up again replaces the callback instead of adding one, so a panel may be set up
    // repeatedly without answering a tap more than once.
    toggle->Setup(true, [&](bool on) { second.push_back(on); });
    TapOn(node);
    EXPECT_TRUE(calls.empty()) << "the old callback is gone";
    EXPECT_EQ(second, std::vector<bool>{false});
}

}  // namespace
}  // namespace widgets_test
