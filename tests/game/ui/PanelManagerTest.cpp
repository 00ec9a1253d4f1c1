// The panel base through the real frame loop: fades on unscaled time, touches only when fully
// shown, and the edges of Appear and Disappear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/events/EventArgs.h"
#include "game/ui/PanelManager.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Node;
using engine::ui::CanvasGroup;
using engine::ui::test::kFrame;
using Zavo::Managers::Menu::PanelManager;

// Drives one panel through whole frames and checks its alpha, touch flags, active state and button
// clicks around Appear and Disappear. Build leaves the panel inactive at alpha 0, with a fade-in
// of 0.5 s and a fade-out of 0.25 s; a test then changes alpha, flags or times before it calls the
// panel. The helpers read the raw pointers `panel` and `group`, so a canvas must be loaded first,
// and a test that builds its own canvas sets the pointers it needs itself.
constexpr engine::Vec2 kButtonAt{540, 960};  // screen pixels: the centre, where the button is

class PanelTest : public engine::ui::test::UiTest {
protected:
    // A full-screen panel (inactive, alpha 0) with a button at its centre; `backdrop` puts a
    // full-screen image under it, as the HUD lies under the end-of-level panels.
    void Build(bool backdrop = false) {
        LoadCanvas([&](Node* root) {
            if (backdrop) {
                Node* under = engine::ui::CreateUiNode(root, "Backdrop");
                under->GetComponent<engine::ui::RectTransform>()->Stretch();
                under->AddComponent<engine::ui::Image>("solid");
            }
            Node* node = engine::ui::CreateUiNode(root, "TestPanel");
            node->GetComponent<engine::ui::RectTransform>()->Stretch();
            group = node->AddComponent<CanvasGroup>();
            // Must be 0 before Initialize runs, because Initialize leaves the touch flags of an
            // opaque panel alone.
            group->SetAlpha(0);
            node->AddComponent<engine::ui::Image>("solid");
            panel = node->AddComponent<PanelManager>();
            panel->appearTime = 0.5f;
            panel->disappearTime = 0.25f;
            Node* buttonNode = engine::ui::test::Box(node, "PanelButton", {0, 0}, {300, 160});
            buttonNode->AddComponent<engine::ui::Image>("solid");
            buttonNode->AddComponent<engine::ui::Button>()->AddListener([this] { ++clicks; });
            panel->Initialize();
            // Switched off last, after Initialize; from here on it is Appear that makes the node
            // active.
            node->SetActive(false);
        });
        Frames(1);  // frames from here on last kFrame
    }
    void TearDown() override {
        // The time scale is shared by the whole process, so a test that stopped game time would
        // otherwise hand a stopped clock to the next one.
        engine::Time::SetTimeScale(1);
        UiTest::TearDown();
    }

    // Not the opposite of Untouchable: with just one of the two flags on, both helpers return
    // false. Expecting either one to be true therefore pins both flags.
    bool Touchable() const { return group->interactable() && group->blocksRaycasts(); }
    bool Untouchable() const { return !group->interactable() && !group->blocksRaycasts(); }
    bool Active() const { return panel->node()->activeSelf(); }
    // Presses at the button; whether the UI claimed the press.
    bool TapButton() {
        auto& pointer = engine::PointerInput::Primary();
        pointer.Press(kButtonAt.x, kButtonAt.y);
        // The press and the release each get a frame of their own so that the frame loop sees
        // both. The claim is read between them, while the pointer is still down.
        Frames(1);
        const bool claimed = pointer.pressClaimed();
        pointer.Release();
        Frames(1);
        return claimed;
    }
    // Frames until the fade routine ends (at most `limit`); the count.
    int FramesUntilSettled(int limit = 200) {
        int n = 0;
        // The limit keeps a fade that never ends from hanging the test; 200 frames are more than 3
        // s, far beyond the fades used here. A result equal to the limit means the fade did not
        // settle.
        while (panel->fading() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    PanelManager* panel = nullptr;
    CanvasGroup* group = nullptr;
    int clicks = 0;
};

TEST_F(PanelTest, FadesInAndOutOnUnscaledTimeWhileTheGameIsPaused) {
    Build();
    engine::Time::SetTimeScale(0);
    // Read after Build, whose frames still ran at normal speed; from here on game time has to stay
    // exactly the same.
    const double gameTime = engine::Time::time();

    panel->Appear(nullptr);
    EXPECT_TRUE(Active());
    // One frame of 1/60 s out of 0.5 s gives an alpha of about 0.033. The figure relies on the
    // last frame of Build having lasted kFrame.
    EXPECT_NEAR(group->alpha(), kFrame / 0.5f, 1e-5) << "the first step runs inside Appear";
    std::vector<float> seen{group->alpha()};
    while (panel->fading() && seen.size() < 100) {
        // Checked before the frame is run, so the closing step, which turns touches on, falls
        // outside this check.
        EXPECT_TRUE(Untouchable()) << "at alpha " << group->alpha();
        Frames(1);
        seen.push_back(group->alpha());
    }
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    // 0.5 s at 60 frames: 30 steps to alpha 1, then one more step turns touches on.
    EXPECT_NEAR(static_cast<double>(seen.size()), 31, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(Touchable());

    panel->Disappear();
    EXPECT_TRUE(Untouchable()) << "touches stop as the fade-out starts";
    const int outFrames = FramesUntilSettled();
    // 0.25 s at 60 frames is 15 steps. The first runs inside Disappear and one more frame switches
    // the node off, so the count of frames comes out near 15 as well.
    EXPECT_NEAR(outFrames, 15, 1) << "0.25 s to fade out";
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(Active());
    EXPECT_EQ(engine::Time::time(), gameTime) << "game time stood still throughout";
}

// Presses on the panel's button while the panel is partly shown never click. Whether the press
// is the UI's depends on what lies under the panel, which takes the press in its stead.
struct UnderPanel {
    const char* name;
    bool backdrop;
    // While fading, the panel lets rays through. With a backdrop the press lands on that image and
    // counts as the UI's; without one nothing in the UI takes it.
    bool claimedWhileFading;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const UnderPanel& under, std::ostream* out) {
    *out << under.name;
}

class PanelTouchTest : public PanelTest, public ::testing::WithParamInterface<UnderPanel> {};

TEST_P(PanelTouchTest, RefusesTouchesUntilFullyShown) {
    Build(GetParam().backdrop);
    const bool claimed = GetParam().claimedWhileFading;

    panel->Appear(nullptr);
    // Twelve frames plus the step inside Appear make 13 of 30 steps, an alpha of about 0.43. The
    // tap below takes two more frames, so both press and release still fall within the fade.
    Frames(12);  // about half way in
    ASSERT_GT(group->alpha(), 0.3f);
    ASSERT_LT(group->alpha(), 0.7f);
    EXPECT_EQ(TapButton(), claimed);
    EXPECT_EQ(clicks, 0) << "a half-faded panel's button does not click";

    FramesUntilSettled();
    ASSERT_TRUE(Touchable());
    EXPECT_TRUE(TapButton());
    EXPECT_EQ(clicks, 1) << "fully shown, the button clicks";

    panel->Disappear();
    // Six of 15 steps are done by now, which leaves alpha near 0.6. The two frames of the tap
    // still end before the panel switches itself off.
    Frames(5);
    ASSERT_TRUE(Active());
    EXPECT_EQ(TapButton(), claimed);
    EXPECT_EQ(clicks, 1) << "a fading-out panel's button does not click";
}

INSTANTIATE_TEST_SUITE_P(Under, PanelTouchTest,
                         ::testing::Values(UnderPanel{"Backdrop", true, true},
                                           UnderPanel{"Board", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, AFullyShownPanelIsTouchableWithinAppear) {
    Build();
    // Set while the node is still inactive: Appear finds nothing left to fade and finishes within
    // the call, without starting the routine.
    group->SetAlpha(1);
    panel->Appear(nullptr);
    EXPECT_TRUE(Touchable()) << "before any frame";
    EXPECT_FALSE(panel->fading());
}

TEST_F(PanelTest, ATransparentActivePanelDeactivatesWithinDisappear) {
    Build();
    // Activated directly and not by Appear, which would have begun to raise alpha.
    panel->node()->SetActive(true);
    ASSERT_EQ(group->alpha(), 0);
    panel->Disappear();
    EXPECT_FALSE(Active());
    EXPECT_TRUE(Untouchable());
}

TEST_F(PanelTest, DisappearOnAnInactivePanelChangesNothing) {
    Build();
    // A half alpha with both flags on is a state that no finished fade leaves behind, so anything
    // Disappear wrote would show up below.
    group->SetAlpha(0.5f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    panel->Disappear();
    EXPECT_FALSE(panel->fading());
    EXPECT_FALSE(Active());
    EXPECT_TRUE(Touchable()) << "flags as they were";
    EXPECT_EQ(group->alpha(), 0.5f);
}

TEST_F(PanelTest, AppearDuringAFadeOutFadesInFromWhereItIs) {
    Build();
    group->SetAlpha(1);
    panel->Appear(nullptr);
    ASSERT_TRUE(Touchable());
    panel->Disappear();
    // With the step inside Disappear this makes 7 of 15 steps, so alpha is about 0.53 when the
    // panel is called back.
    Frames(6);
    const float partway = group->alpha();
    ASSERT_GT(partway, 0.3f);
    ASSERT_LT(partway, 0.8f);

    panel->Appear(nullptr);
    // Strictly greater, because Appear runs its first step at once and adds about 0.033 to the
    // value it found.
    EXPECT_GT(group->alpha(), partway) << "no reset to 0";
    EXPECT_TRUE(Untouchable()) << "not touchable until opaque again";
    float last = group->alpha();
    while (panel->fading()) {
        Frames(1);
        // A fade-out still running beside the new one would take off about 0.067 a frame against
        // the 0.033 gained, and alpha would fall.
        EXPECT_GE(group->alpha(), last) << "the fade-out was stopped";
        // Once alpha is 1 the touch flags may be on already or follow a frame later, so they are
        // only checked below that.
        if (group->alpha() < 1) {
            EXPECT_TRUE(Untouchable());
        }
        last = group->alpha();
    }
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(Touchable());
}

TEST_F(PanelTest, DeactivatingThePanelStopsItsFade) {
    Build();
    panel->Appear(nullptr);
    Frames(3);
    ASSERT_TRUE(panel->fading());
    panel->node()->SetActive(false);
    // Sampled after the node went inactive, then compared exactly: not one further step may run in
    // the five frames that follow.
    const float alpha = group->alpha();
    Frames(5);
    EXPECT_FALSE(panel->fading());
    EXPECT_EQ(group->alpha(), alpha);
}

TEST_F(PanelTest, ATimeOfZeroFadesInOneStep) {
    Build();
    panel->appearTime = 0;
    panel->disappearTime = 0;
    panel->Appear(nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // Alpha reaches its end inside the call even with a time of zero, but touches, and below the
    // deactivation, come one frame later. Checking them without this frame would fail.
    Frames(1);
    EXPECT_TRUE(Touchable());
    panel->Disappear();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    Frames(1);
    EXPECT_FALSE(Active());
}

TEST_F(PanelTest, InitializeTurnsTouchOffForAPanelNotFullyShown) {
    Build();
    // Build has already called Initialize once. The flags are forced on at alpha 0 so that the
    // second call has something to turn off.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    panel->Initialize();
    EXPECT_TRUE(Untouchable());
    group->SetAlpha(1);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    panel->Initialize();
    EXPECT_TRUE(Touchable()) << "a shown panel keeps its flags";
}

TEST_F(PanelTest, UnderAnInactiveParentAppearAndDisappearJumpToTheirEnd) {
    Node* holder = nullptr;
    LoadCanvas([&](Node* root) {
        holder = engine::ui::CreateUiNode(root, "Holder");
        Node* node = engine::ui::CreateUiNode(holder, "HeldPanel");
        group = node->AddComponent<CanvasGroup>();
        group->SetAlpha(0);
        panel = node->AddComponent<PanelManager>();
        panel->appearTime = panel->disappearTime = 0.3f;
        panel->Initialize();
        node->SetActive(false);
    });
    // The panel's own node can still be switched on, but under an inactive parent it gets no
    // frames to fade in. Both calls must therefore reach their end state at once, which is why no
    // frame is run between the checks.
    holder->SetActive(false);
    panel->Appear(nullptr);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(Touchable());
    panel->Disappear();
    EXPECT_FALSE(Active());
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_TRUE(Untouchable());
}

TEST_F(PanelTest, APanelWithoutACanvasGroupSaysSo) {
    // Declared before the sink that writes into it, so that it is destroyed after the sink.
    std::vector<std::string> errors;
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    LoadCanvas([&](Node* root) {
        panel = engine::ui::CreateUiNode(root, "Bare")->AddComponent<PanelManager>();
    });
    panel->Initialize();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Bare'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("CanvasGroup"), std::string::npos) << errors[0];
    panel->Appear(nullptr);
    // Appear reports the lack again, one line per call, and still activates the node although
    // there is no alpha to fade.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(Active());
}

// Panels override the virtual operations and read their event's payload.
class LevelPanel : public PanelManager {
public:
    int shownLevel = -1;
    // The cast is unchecked: the caller has to pass an IntArgs, not null and not another kind of
    // event. The base call afterwards is what activates the panel and runs the fade.
    void Appear(Zavo::Managers::Events::EventArgs* args) override {
        shownLevel = static_cast<Zavo::Managers::Events::IntArgs*>(args)->value;
        PanelManager::Appear(args);
    }
};

TEST_F(PanelTest, SubclassesSeeThePayloadAndKeepTheFade) {
    LevelPanel* level = nullptr;
    LoadCanvas([&](Node* root) {
        Node* node = engine::ui::CreateUiNode(root, "LevelPanel");
        group = node->AddComponent<CanvasGroup>();
        group->SetAlpha(0);
        level = node->AddComponent<LevelPanel>();
        level->appearTime = 0.2f;
        node->SetActive(false);
    });
    // FramesUntilSettled and Active work on `panel`, so it has to point at the subclass too.
    panel = level;
    // Called through the base type, so the payload is only seen if Appear is dispatched virtually.
    PanelManager* base = level;
    base->Initialize();
    Zavo::Managers::Events::IntArgs args(7);
    base->Appear(&args);
    EXPECT_EQ(level->shownLevel, 7);
    EXPECT_TRUE(Active());
    FramesUntilSettled();
    EXPECT_TRUE(Touchable());
}

}  // namespace
