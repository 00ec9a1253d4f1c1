/*
 * Tests the animator that plays keyed states on UI nodes. A state is built by chaining AddState,
 * Track and Key; Play then applies the values of time 0 at once, later frames advance the time,
 * and the completion runs when the last key is reached. The fixture builds a small node tree, and
 * tests step frames and read the outcome from the targets themselves: group alpha, icon transform,
 * image colour. Faults in states are checked through captured log lines, with the rest of the
 * animation expected to go on.
 */
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAnimator.h"
#include "bench/support/AllocationCounter.h"
#include "tests/engine/ui/UiMotionTestSupport.h"

namespace engine::test {
namespace {

using ui::UiAnimProperty;

// A panel (canvas group, background image) with an icon image below it.
class UiAnimatorTest : public UiMotionTest {
protected:
    // The base class has to be set up before Load is used. The animator sits on the panel, so the
    // icon is inside its subtree, while the outsider, a sibling of the panel, is not.
    void SetUp() override {
        UiMotionTest::SetUp();
        Load([this](Node* r) {
            panel = ui::CreateUiNode(r, "Panel");
            group = panel->AddComponent<ui::CanvasGroup>();
            background = panel->AddComponent<ui::Image>("solid");
            icon = ui::CreateUiNode(panel, "Icon");
            iconImage = icon->AddComponent<ui::Image>("coin");
            outsider = ui::CreateUiNode(r, "Outsider");
            anim = panel->AddComponent<ui::UiAnimator>();
        });
    }

    float iconRotation() const { return icon->localEulerAngles().z; }

    Node* panel = nullptr;
    ui::CanvasGroup* group = nullptr;
    ui::Image* background = nullptr;
    Node* icon = nullptr;
    ui::Image* iconImage = nullptr;
    Node* outsider = nullptr;
    ui::UiAnimator* anim = nullptr;
};

TEST_F(UiAnimatorTest, RunsOnUnscaledTimeWhileTheGameIsPausedAndCompletesOnce) {
    // The two tracks end at different times. The scale reaches its last key at 0.25 s and must
    // hold it until the alpha track ends the state at 0.5 s.
    anim->AddState("Open")
        .Track(panel, UiAnimProperty::Alpha)
        .Key(0, 0.0f)
        .Key(0.5f, 1.0f)
        .Track(icon, UiAnimProperty::Scale)
        .Key(0, Vec2{0.5f, 0.25f})
        .Key(0.25f, Vec2{1, 2}, Ease::OutQuad);
    struct Case {
        TimeMode mode;
        bool finishes;
    } cases[] = {{TimeMode::Unscaled, true}, {TimeMode::Game, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode == TimeMode::Unscaled ? "unscaled" : "game");
        // With a time scale of 0 game time stands still. The unscaled run must finish all the
        // same, and the game run must stay at its first values.
        Time::SetTimeScale(0);
        anim->SetTimeMode(c.mode);
        int completions = 0;
        uint64_t completedOnFrame = 0;
        ASSERT_TRUE(anim->Play("Open", [&] {
            ++completions;
            completedOnFrame = Time::frameCount();
            // Final values are in place when the completion runs.
            EXPECT_FLOAT_EQ(group->alpha(), 1);
        }));
        // Time 0 applies at once.
        EXPECT_FLOAT_EQ(group->alpha(), 0);
        // No frame has run since Play, so these values come from Play itself. Without that, a
        // popup could show for a moment in its old pose.
        EXPECT_FLOAT_EQ(icon->localScale().x, 0.5f);
        EXPECT_FLOAT_EQ(icon->localScale().y, 0.25f);
        EXPECT_TRUE(anim->IsPlaying());
        const uint64_t start = Time::frameCount();
        // 120 frames are 2 s, four times the state's length, so a completion that fired again
        // would be counted.
        Frames(120);
        if (c.finishes) {
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(completedOnFrame, start + 30);  // 0.5 s of 1/60 s frames
            EXPECT_FALSE(anim->IsPlaying());
            // A state that has finished stays the current one; it takes Stop or another Play to
            // replace it.
            EXPECT_EQ(anim->currentState(), "Open");
            EXPECT_FLOAT_EQ(group->alpha(), 1);
            EXPECT_FLOAT_EQ(icon->localScale().x, 1);
            EXPECT_FLOAT_EQ(icon->localScale().y, 2);
            // A Vec2 scale key drives x and y and leaves z at 1.
            EXPECT_FLOAT_EQ(icon->localScale().z, 1);
        } else {
            EXPECT_EQ(completions, 0);
            EXPECT_TRUE(anim->IsPlaying());
            EXPECT_FLOAT_EQ(group->alpha(), 0);
        }
        anim->Stop();
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_EQ(anim->currentState(), "");
    }
}

// Calls Play from its own OnUpdate on a chosen frame, so a state can start in the middle of a
// frame.
struct PlayOnFrame : Component {
    ui::UiAnimator* animator = nullptr;
    // Compared for equality in OnUpdate, so one value triggers one Play. The test sets it back to
    // 0 to disarm the component.
    uint64_t frame = 0;
    uint64_t* completedOnFrame = nullptr;
    void OnUpdate() override {
        if (Time::frameCount() != frame) return;
        // The lambda copies this pointer instead of capturing the component, so a later change to
        // the field cannot redirect a completion that is still pending.
        uint64_t* out = completedOnFrame;
        animator->Play("Open", [out] { *out = Time::frameCount(); });
    }
};

// Whether Play comes from an update that runs before the animator's or after it (updates run in
// the order components came to life), the first values show in that frame and time counts from
// the next one.
TEST_F(UiAnimatorTest, PlayedDuringAFrameCountsFromTheNext) {
    // The order of these calls is the point of the test: the trigger called before updates ahead
    // of the animator, the one called after behind it.
    auto* before = ui::CreateUiNode(root, "Early")->AddComponent<PlayOnFrame>();
    Node* popup = ui::CreateUiNode(root, "Popup");
    auto* popupGroup = popup->AddComponent<ui::CanvasGroup>();
    auto* popupAnim = popup->AddComponent<ui::UiAnimator>();
    auto* after = ui::CreateUiNode(root, "Late")->AddComponent<PlayOnFrame>();
    popupAnim->AddState("Open").Track(popup, UiAnimProperty::Alpha).Key(0, 0.0f).Key(0.25f, 1.0f);
    Frames(1);  // all three start
    for (PlayOnFrame* trigger : {before, after}) {
        SCOPED_TRACE(trigger == before ? "before" : "after");
        uint64_t completed = 0;
        trigger->animator = popupAnim;
        // Frames(2) below ends on exactly this frame, so the checks that follow see the state in
        // the very frame Play was called.
        trigger->frame = Time::frameCount() + 2;
        trigger->completedOnFrame = &completed;
        Frames(2);
        EXPECT_TRUE(popupAnim->IsPlaying());
        // Had the current frame's time been counted, alpha would already be 1/15.
        EXPECT_FLOAT_EQ(popupGroup->alpha(), 0);
        Frames(40);
        EXPECT_EQ(completed, trigger->frame + 15);  // 0.25 s of 1/60 s frames
        // Disarms the trigger before the next pass, because completed goes out of scope here and
        // completedOnFrame would point to a dead variable.
        trigger->frame = 0;
    }
}

// Keys: rotation 0 -> 10 (Linear) -> 20 (InQuad) -> 30 (OutBack, overshoot 2); the anchored
// position holds before its first key at 0.5 s; colour runs red -> blue under InOutSine.
TEST_F(UiAnimatorTest, EasesBetweenKeys) {
    auto* iconRect = icon->GetComponent<ui::RectTransform>();
    // An ease belongs to the key it leads up to, not to the one it leaves. At 1.5 s, halfway to
    // the InQuad key, rotation is 10 + 10 x 0.5 x 0.5 = 12.5.
    anim->AddState("Show")
        .Track(icon, UiAnimProperty::Rotation)
        .Key(0, 0.0f)
        .Key(1, 10.0f)
        .Key(2, 20.0f, Ease::InQuad)
        .Key(3, 30.0f, Ease::OutBack, 2)
        .Track(icon, UiAnimProperty::AnchoredPosition)
        .Key(0.5f, Vec2{0, 0})
        .Key(1.5f, Vec2{100, -50}, Ease::OutQuad)
        .Track(icon, UiAnimProperty::Color)
        .Key(0, Color{1, 0, 0, 1})
        .Key(2, Color{0, 0, 1, 0.5f}, Ease::InOutSine);
    // The longest track decides: rotation ends at 3 s, position at 1.5 s and colour at 2 s.
    EXPECT_FLOAT_EQ(anim->StateDuration("Show"), 3);
    // Worked rows: at 1 s position is halfway to its key, OutQuad gives 0.75, so x = 75. At 2.5 s
    // OutBack with overshoot 2 gives 1 - 3 x 0.125 + 2 x 0.25 = 1.125, so rotation is 20 + 11.25 =
    // 31.25. At 0.25 s colour is at 1/8, where InOutSine gives (1 - cos 22.5°) / 2 = 0.038, the
    // share of blue. Past its last key a track holds that key's value.
    struct Case {
        float time;
        float rotation;
        Vec2 position;
        Color color;
    } cases[] = {
        {0.25f, 2.5f, {0, 0}, {0.9619398f, 0, 0.0380602f, 0.9809699f}},
        {1.0f, 10, {75, -37.5f}, {0.5f, 0, 0.5f, 0.75f}},
        {1.5f, 12.5f, {100, -50}, {0.1464466f, 0, 0.8535534f, 0.5732233f}},
        {2.5f, 31.25f, {100, -50}, {0, 0, 1, 0.5f}},  // OutBack past its key
        {2.9f, 30.17f, {100, -50}, {0, 0, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Play on the state already running starts it over from 0, so the rows do not depend on
        // each other.
        ASSERT_TRUE(anim->Play("Show"));
        // A single long frame lands on the time to be sampled without the rounding that many short
        // frames would add up.
        Engine::Step(c.time);  // one frame of exactly this long
        EXPECT_NEAR(anim->time(), c.time, 1e-5f);
        EXPECT_NEAR(iconRotation(), c.rotation, 2e-3f);
        EXPECT_NEAR(iconRect->anchoredPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(iconRect->anchoredPosition().y, c.position.y, 1e-3f);
        const Color color = iconImage->color();
        EXPECT_NEAR(color.r, c.color.r, 1e-5f);
        EXPECT_NEAR(color.g, c.color.g, 1e-5f);
        EXPECT_NEAR(color.b, c.color.b, 1e-5f);
        EXPECT_NEAR(color.a, c.color.a, 1e-5f);
    }
}

TEST_F(UiAnimatorTest, ReplacingAStateDropsItsCompletion) {
    anim->AddState("Open").Track(panel, UiAnimProperty::Alpha).Key(0, 0.0f).Key(1, 1.0f);
    anim->AddState("Close").Track(panel, UiAnimProperty::Alpha).Key(0, 1.0f).Key(0.25f, 0.0f);
    int opened = 0, closed = 0;
    anim->Play("Open", [&] { ++opened; });
    Frames(10);
    anim->Play("Close", [&] { ++closed; });
    EXPECT_EQ(anim->currentState(), "Close");
    // Close takes over with its own first key. It does not blend from the roughly 0.17 that Open
    // had reached after 10 frames.
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    // 90 frames are 1.5 s, longer than either state, so a completion left over from Open would
    // have had time to fire.
    Frames(90);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);

    // A completion may start the next state; that one completes in turn.
    std::vector<std::string> order;
    anim->Play("Close", [&] {
        order.push_back("closed");
        // Runs inside the completion of Close, so the animator must cope with being given a new
        // state and a new callback while the old callback is still executing.
        anim->Play("Open", [&] { order.push_back("opened"); });
    });
    // Close takes 0.25 s and Open 1 s, 75 frames together, which leaves some to spare.
    Frames(90);
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "opened"}));
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(UiAnimatorTest, DestroyedTargetsAreSkipped) {
    struct Case {
        const char* name;
        bool wholeNode;
    } cases[] = {{"image only", false}, {"whole node", true}};
    // Destroying the image takes away the colour track's target while the node can still be
    // scaled; destroying the node takes away both. The panel's alpha track shows that the rest of
    // the state is unharmed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* badge = ui::CreateUiNode(panel, std::string("Badge ") + c.name);
        auto* badgeImage = badge->AddComponent<ui::Image>("star");
        anim->AddState(c.name)
            .Track(badge, UiAnimProperty::Color)
            .Key(0, Color{1, 1, 1, 0})
            .Key(0.5f, Color{1, 1, 1, 1})
            .Track(badge, UiAnimProperty::Scale)
            .Key(0, 0.0f)
            .Key(0.5f, 1.0f)
            .Track(panel, UiAnimProperty::Alpha)
            .Key(0, 0.0f)
            .Key(0.5f, 1.0f);
        int completions = 0;
        anim->Play(c.name, [&] { ++completions; });
        // The state has to be under way, with its targets already in use, when one of them
        // disappears.
        Frames(5);
        if (c.wholeNode) {
            Destroy(badge);
        } else {
            Destroy(badgeImage);
        }
        Frames(60);  // the sanitizer fails the test on any touch of the freed objects
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(group->alpha(), 1);
        // With the whole node gone, badge is a dangling pointer and must not be read.
        if (!c.wholeNode) {
            EXPECT_FLOAT_EQ(badge->localScale().x, 1);  // the node's tracks go on
        }
        // Playing again resolves the targets afresh and still skips what is gone.
        anim->Play(c.name, [&] { ++completions; });
        // The state lasts 30 frames; one more leaves a margin.
        Frames(31);
        EXPECT_EQ(completions, 2);
    }
}

TEST_F(UiAnimatorTest, UnknownStateIsRefusedWithOneLogLine) {
    anim->AddState("Open").Track(panel, UiAnimProperty::Alpha).Key(0, 0.0f).Key(1, 1.0f);
    anim->Play("Open");
    Frames(15);
    // Capturing starts after the valid Play, so the one line counted below comes from the misspelt
    // name.
    LogLines log;
    EXPECT_FALSE(anim->Play("Opne"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Opne'"), std::string::npos) << log.lines[0];
    // "Opne" does not contain "Open", so this match shows that the message also names a state that
    // does exist.
    EXPECT_NE(log.lines[0].find("Open"), std::string::npos) << log.lines[0];
    // What was playing goes on.
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(anim->currentState(), "Open");
    // Together with the 15 frames before, this passes the 60 frames that Open needs.
    Frames(50);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

// Each faulty piece is logged once and left out; the rest of the state still plays.
TEST_F(UiAnimatorTest, FaultyBuildsAreLoggedAndLeftOut) {
    // A fault adds one broken piece to a state that already has a good alpha track; mentions is
    // text that the log line must contain so the reader can find the mistake.
    struct Case {
        const char* name;
        std::function<void(ui::UiAnimStateBuilder&)> fault;
        const char* mentions;
    } cases[] = {
        {"target outside", [&](auto& b) { b.Track(outsider, UiAnimProperty::Scale).Key(0, 5.0f); },
         "'Outsider'"},
        {"no target", [&](auto& b) { b.Track(nullptr, UiAnimProperty::Scale).Key(0, 5.0f); },
         "no target"},
        {"wrong value",
         [&](auto& b) {
             // A colour track needs Color keys, so this key is refused because of its type.
             b.Track(icon, UiAnimProperty::Color).Key(0, Vec2{1, 1});
         },
         "a Vec2"},
        {"time goes back",
         [&](auto& b) { b.Track(icon, UiAnimProperty::Rotation).Key(0.4f, 5.0f).Key(0.2f, 7.0f); },
         "before the previous key"},
        {"negative time", [&](auto& b) { b.Track(icon, UiAnimProperty::Rotation).Key(-1, 5.0f); },
         "negative"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names have to differ from case to case, because AddState reports a name that is already
        // taken.
        const std::string name = "State" + std::to_string(index++);
        LogLines log;
        // The builder is kept in a variable so that the fault is added to the same state as the
        // good track.
        auto builder = anim->AddState(name);
        builder.Track(panel, UiAnimProperty::Alpha).Key(0, 0.0f).Key(0.5f, 1.0f);
        c.fault(builder);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(c.mentions), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
        EXPECT_LE(anim->StateDuration(name), 2);
        const Vec3 scaleBefore = panel->localScale();
        ASSERT_TRUE(anim->Play(name));
        // 40 frames are about 0.67 s, past the good track's end at 0.5 s.
        Frames(40);
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_FLOAT_EQ(group->alpha(), 1);
        // A refused Track is still followed by its Key with a scale of 5. That key must be dropped
        // with the track, not end up on the panel or the outsider.
        EXPECT_EQ(panel->localScale(), scaleBefore);
        EXPECT_EQ(outsider->localScale(), (Vec3{1, 1, 1}));
    }

    LogLines log;
    // The loop has already used this name for its first case.
    anim->AddState("State0").Track(panel, UiAnimProperty::Alpha).Key(0, 0.5f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("already exists"), std::string::npos) << log.lines[0];
}

// Alpha goes to the canvas group when the node has one, else to its graphic; a node with
// neither is reported once, however often the state plays.
TEST_F(UiAnimatorTest, AlphaPrefersTheCanvasGroup) {
    // Has neither a canvas group nor a graphic, so its alpha track has nothing to write to.
    Node* bare = ui::CreateUiNode(panel, "Bare");
    anim->AddState("Fade")
        .Track(panel, UiAnimProperty::Alpha)
        .Key(0, 0.25f)
        .Track(icon, UiAnimProperty::Alpha)
        .Key(0, 0.5f)
        .Track(bare, UiAnimProperty::Alpha)
        .Key(0, 0.75f);
    // Created after the state is built, so the single line expected below is logged by Play: the
    // missing target shows up when targets are resolved.
    LogLines log;
    anim->Play("Fade");
    anim->Play("Fade");
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    // The panel has an image as well, but its group took the value. Writing both would fade the
    // image twice.
    EXPECT_FLOAT_EQ(background->alpha(), 1);
    EXPECT_FLOAT_EQ(iconImage->alpha(), 0.5f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Bare'"), std::string::npos) << log.lines[0];
}

TEST_F(UiAnimatorTest, SamplingDoesNotAllocate) {
    // Puts scale, rotation, alpha, colour and position tracks side by side, so number, vector and
    // colour keys are all sampled in the measured frames.
    anim->AddState("Pulse")
        .Track(icon, UiAnimProperty::Scale)
        .Key(0, 1.0f)
        .Key(0.5f, 1.2f, Ease::OutBack)
        .Key(1, 1.0f)
        .Track(icon, UiAnimProperty::Rotation)
        .Key(0, 0.0f)
        .Key(1, 90.0f)
        .Track(panel, UiAnimProperty::Alpha)
        .Key(0, 0.0f)
        .Key(1, 1.0f)
        .Track(icon, UiAnimProperty::Color)
        .Key(0, Color::White())
        .Key(1, Color{1, 0.5f, 0, 1})
        .Track(icon, UiAnimProperty::AnchoredPosition)
        .Key(0, Vec2{0, 0})
        .Key(1, Vec2{20, 40});
    anim->Play("Pulse");
    Frames(3);  // first frames may size the canvas's lists
    engine::bench::AllocationScope scope;
    // 33 frames of a 60-frame state have run by the end, so the count covers plain sampling
    // without the completion. IsPlaying() below confirms that there was something to sample.
    Frames(30);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_TRUE(anim->IsPlaying());
}

}  // namespace
}  // namespace engine::test
