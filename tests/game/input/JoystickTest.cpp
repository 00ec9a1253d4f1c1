// The joystick: axes and knob from the finger's drag, the base under the finger, the hold events
// on the bus, and what is shown.

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInspector.h"
#include "game/input/InputControlBuild.h"
#include "game/input/Joystick.h"

namespace input_test {
namespace {

using engine::Vec2;
using Zavo::InputSystem::Joystick;

// Drives the joystick with a simulated finger and compares its own values, the events on the hub's
// bus and what the canvas shows. Most tests go through Make, which starts the hub first so that
// there is a bus, builds the joystick on a canvas, sets its options, and then calls Initialize and
// SetInput in that order. A press, move or release advances one frame, so its effect can be read
// straight afterwards. Tests that need a broken set-up repeat those steps themselves, with the log
// captured from the start.
constexpr Vec2 kCentre{540, 960};  // screen pixels; the 1080 x 1920 canvas is one unit a pixel

// The joystick pointer is null until a canvas has been built, and the helpers that read the base
// and the knob go through it without a check, so call Make before them.
class JoystickTest : public InputTest {
protected:
    // The game's joystick on a live canvas, prepared and taking presses as the hub leaves it.
    Joystick* Make(bool showGraphics, bool animated = true) {
        StartHub();
        LoadCanvas([&](engine::Node* canvas) {
            joystick = BuildJoystick(canvas, showGraphics);
            // Set before Initialize, which already depends on it: without animation the base is
            // inactive as soon as Make returns.
            joystick->animated = animated;
        });
        joystick->Initialize();
        joystick->SetInput(true);
        return joystick;
    }
    engine::ui::CanvasGroup* Base() const { return joystick->background.Get(); }
    // The knob's offset from its rest position on the base, in canvas units: a drag of 30 down
    // gives (0, -30).
    Vec2 KnobPosition() const {
        return joystick->handler->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    }
    Vec2 BasePosition() const {
        return Base()->node()->GetComponent<engine::ui::RectTransform>()->anchoredPosition();
    }
    // False both when no such node is found and when the node exists but cannot be seen.
    static bool Shown(const char* name) { return engine::ui::FindVisibleUiNode(name) != nullptr; }

    Joystick* joystick = nullptr;
};

// Compares with a tolerance because values such as 65/75 have no exact float form.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(JoystickTest, DragsGiveAxesKnobAndBaseWithinTheRange) {
    struct Case {
        const char* name;
        bool moveable;
        std::vector<Vec2> drags;  // finger positions after the press at kCentre
        Vec2 axes, knob, start;
    };
    // The axes are the drag from the start point divided by the range of 75, with the length held
    // to 1; the knob is the axes times 75. In the moveable row the finger goes 150 up, so the base
    // follows by the excess 75 to y = 1035. Back at 1100 the drag is 65, giving 65/75. With a
    // fixed base that same finger is still 140 away and the axis stays 1. For the left edge, x =
    // -300 is held at 0 and the base stops at 75.
    const Case cases[] = {
        {"150 straight up", false, {{540, 1110}}, {0, 1}, {0, 75}, kCentre},
        {"150 up, then back 10", false, {{540, 1110}, {540, 1100}}, {0, 1}, {0, 75}, kCentre},
        {"150 up, moveable: the base follows, back 10",
         true,
         {{540, 1110}, {540, 1100}},
         {0, 65.0f / 75},
         {0, 65},
         {540, 1035}},
        {"exactly the range is not clamped", true, {{540, 1035}}, {0, 1}, {0, 75}, kCentre},
        {"inside the range", false, {{540, 930}}, {0, -0.4f}, {0, -30}, kCentre},
        {"beyond the range keeps the direction",
         false,
         {{840, 1360}},
         {0.6f, 0.8f},
         {45, 60},
         kCentre},
        {"off the top of the screen is held at the edge",
         false,
         {{540, 2600}},
         {0, 1},
         {0, 75},
         kCentre},
        {"off the left edge, moveable: the base stops a range from the edge",
         true,
         {{-300, 960}},
         {-1, 0},
         {-75, 0},
         {75, 960}},
    };
    // One joystick serves all rows. Its moveable flag is changed between holds, and the release at
    // the end of each row lets the next press set a new start point.
    Make(/*showGraphics=*/true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        joystick->moveable = c.moveable;
        seen.clear();
        Press(kCentre);
        for (Vec2 at : c.drags) MoveTo(at);
        // Calling back() on an empty list is undefined, so the row must stop here if nothing was
        // recorded.
        ASSERT_FALSE(seen.empty());
        const Seen& last = seen.back();
        EXPECT_EQ(last.what, "Stationary");
        ExpectNear({last.axes.x, last.axes.y}, c.axes, "payload");
        EXPECT_EQ(last.axes.z, 0);
        ExpectNear(joystick->InputData(), c.axes, "inputData");
        ExpectNear(KnobPosition(), c.knob, "knob");
        ExpectNear(joystick->StartPoint(), c.start, "start point");
        // The base sits at the start point, measured from the centre of the screen.
        ExpectNear(BasePosition(), c.start - Vec2{540, 960}, "base");
        ExpectNear(joystick->BackgroundPosition(), c.start - Vec2{540, 960}, "backgroundPosition");
        // Comes after the checks because a release sets the axes back to zero.
        Release();
    }
}

TEST_F(JoystickTest, HoldStartsStepsAndFinishesOnTheBus) {
    Make(true);
    Press(kCentre);
    Frames(2);  // a held, unmoving finger sends no steps
    MoveTo({540, 1035});
    // Measured from the press and not from the previous position: 60 to the right over 75 is 0.8,
    // and the vertical part returns to 0.
    MoveTo({600, 960});
    Release();
    // The two idle frames after the press must add nothing, so the two steps here belong to the
    // two moves.
    ASSERT_EQ(Names(),
              (std::vector<std::string>{"HoldStart", "Stationary", "Stationary", "HoldFinish"}));
    ExpectNear({seen[0].axes.x, seen[0].axes.y}, {0, 0}, "hold start");
    ExpectNear({seen[1].axes.x, seen[1].axes.y}, {0, 1}, "first step");
    ExpectNear({seen[2].axes.x, seen[2].axes.y}, {0.8f, 0}, "second step");
    ExpectNear({seen[3].axes.x, seen[3].axes.y}, {0, 0}, "hold finish");
    ExpectNear(joystick->InputData(), {0, 0}, "axes after the release");
    ExpectNear(KnobPosition(), {60, 0}, "the knob stays until the base is gone");

    // A tap inside one frame is a whole hold, in order.
    seen.clear();
    // Goes to the pointer directly, since the fixture's Press and Release helpers each advance a
    // frame and would split the tap.
    engine::PointerInput::Primary().Press(300, 300);
    engine::PointerInput::Primary().Release();
    Frames(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"HoldStart", "HoldFinish"}));
    ExpectNear(joystick->StartPoint(), {300, 300}, "start of the tap");
}

TEST_F(JoystickTest, APressTheUiClaimedRaisesNothing) {
    Make(true);
    // A second canvas with a sort order of 5 puts an Image under the coming press, so that the
    // press goes to the button and not to the joystick.
    LoadCanvas(
        [](engine::Node* canvas) {
            engine::ui::test::Box(canvas, "Button", {0, 0}, {300, 300})
                ->AddComponent<engine::ui::Image>();
        },
        /*sortOrder=*/5, "ButtonScene");
    Press(kCentre);
    // The drag belongs to the button as well: a claimed press does not turn into a hold when the
    // finger moves.
    MoveTo({540, 1110});
    EXPECT_FALSE(Shown(kJoystickBackgroundName));
    Release();
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(seen.empty()) << seen.front().what;
    ExpectNear(joystick->InputData(), {0, 0}, "axes");

    Press({540, 300});  // beside the button: the joystick's
    Release();
    EXPECT_EQ(Names(), (std::vector<std::string>{"HoldStart", "HoldFinish"}));
}

TEST_F(JoystickTest, ShowsUnderTheFingerOnUnscaledTimeAndHidesAfterTheRelease) {
    Make(true);
    engine::Time::SetTimeScale(0);  // a paused game still shows its joystick
    EXPECT_FALSE(Shown(kJoystickBackgroundName));
    EXPECT_EQ(Base()->alpha(), 0);
    Press({300, 500});
    // Turns the duration into frames at 60 a second. The cast drops any fraction, and the two
    // extra frames make up for it: 0.5 would give 32 frames.
    Frames(static_cast<int>(joystick->showDuration * 60) + 2);
    EXPECT_EQ(Base()->alpha(), 1);
    EXPECT_EQ(Base()->node()->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(Shown(kJoystickBackgroundName));
    EXPECT_TRUE(Shown(kJoystickKnobName));
    const engine::ui::Rect base =
        Base()->node()->GetComponent<engine::ui::RectTransform>()->screenRect();
    ExpectNear(base.center(), {300, 500}, "the base is centred under the finger");

    Release();
    Frames(2);
    EXPECT_TRUE(joystick->JoystickSequence().IsActive()) << "hiding takes showDuration";
    // A new press while the hide runs replaces it with a show.
    Press({700, 1400});
    // Waits out a full show. Had the hide kept running beside it, the alpha would not have settled
    // at 1.
    Frames(static_cast<int>(joystick->showDuration * 60) + 2);
    EXPECT_EQ(Base()->alpha(), 1);
    Release();
    Frames(static_cast<int>(joystick->showDuration * 60) + 2);
    EXPECT_EQ(Base()->alpha(), 0);
    // Hiding brings the scale to 0 as well as the alpha, the reverse of the show checked above.
    EXPECT_EQ(Base()->node()->localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(Shown(kJoystickBackgroundName));
    EXPECT_FALSE(Shown(kJoystickKnobName));
}

// Here the node's active flag changes within the single frame of the press or the release, with no
// duration to wait for.
TEST_F(JoystickTest, WithoutAnimationTheBaseIsSwitched) {
    Make(true, /*animated=*/false);
    EXPECT_FALSE(Base()->node()->activeSelf());
    Press(kCentre);
    EXPECT_TRUE(Base()->node()->activeSelf());
    EXPECT_TRUE(Shown(kJoystickKnobName));
    Release();
    EXPECT_FALSE(Base()->node()->activeSelf());
}

TEST_F(JoystickTest, WithoutGraphicsEveryNotificationComesButNothingIsShown) {
    Make(/*showGraphics=*/false);
    Press(kCentre);
    MoveTo({540, 1110});
    // Gives a show time to become visible if one had been started by mistake.
    Frames(30);
    EXPECT_FALSE(Shown(kJoystickBackgroundName));
    EXPECT_FALSE(Shown(kJoystickKnobName));
    // The base stays active and is kept unseen by its alpha of 0, unlike the unanimated case,
    // which switches the node off.
    EXPECT_TRUE(Base()->node()->activeSelf());
    EXPECT_EQ(Base()->alpha(), 0);
    Release();
    EXPECT_EQ(Names(), (std::vector<std::string>{"HoldStart", "Stationary", "HoldFinish"}));
    ExpectNear(KnobPosition(), {0, 75}, "the knob moves unseen");
}

TEST_F(JoystickTest, InputOffTakesNoNewPressesButLetsAPressUnderWayFinish) {
    Make(true);
    Press(kCentre);
    // Called while the finger is down: the base goes away, yet the hold goes on to send its step
    // and its finish below.
    joystick->SetInput(false);
    Frames(static_cast<int>(joystick->showDuration * 60) + 2);
    EXPECT_EQ(Base()->alpha(), 0) << "turning input off hides the joystick";
    MoveTo({540, 1110});
    Release();
    EXPECT_EQ(Names(), (std::vector<std::string>{"HoldStart", "Stationary", "HoldFinish"}));

    // A press that begins while input is off raises neither a start nor a finish.
    seen.clear();
    Press(kCentre);
    Release();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(joystick->TakesInput());
    // Turning input back on is enough for the next press; Initialize is not called again.
    joystick->SetInput(true);
    Press(kCentre);
    Release();
    EXPECT_EQ(Names(), (std::vector<std::string>{"HoldStart", "HoldFinish"}));
}

TEST_F(JoystickTest, ADragCutOffWithoutItsReleaseKeepsItsAxesForTheNextHold) {
    Make(true);
    Press(kCentre);
    MoveTo({540, 1110});
    // With the node inactive the release does not reach the joystick, so no HoldFinish is sent and
    // the axes are not reset.
    joystick->node()->SetActive(false);  // its screen went away mid-drag
    Release();
    EXPECT_EQ(Names(), (std::vector<std::string>{"HoldStart", "Stationary"}));
    // Only one frame has passed since the release, so the base was hidden at once and not over
    // showDuration.
    EXPECT_EQ(Base()->alpha(), 0);
    joystick->node()->SetActive(true);
    Press({200, 200});
    // The list was not cleared: two events from the cut-off drag and one from the new press.
    // Switching the node off and on added none.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].what, "HoldStart");
    ExpectNear({seen[2].axes.x, seen[2].axes.y}, {0, 1}, "the interrupted drag's axes");
}

TEST_F(JoystickTest, ScreenPositionsMapOntoTheControlsRectangle) {
    Make(true);
    struct Case {
        Vec2 screen, canvas;
    };
    // Points inside the screen map one to one on this canvas. Outside it each coordinate is held
    // to the nearest edge on its own, so (-50, 3000) becomes (0, 1920).
    const Case cases[] = {
        {{0, 0}, {0, 0}},         {{1080, 1920}, {1080, 1920}}, {{270, 480}, {270, 480}},
        {{-50, 3000}, {0, 1920}}, {{5000, -1}, {1080, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(joystick->ScreenPosToCanvasPos(c.screen), c.canvas, "mapped point");
    // The canvas is already laid out when Make calls Initialize, so the full size is known here.
    ExpectNear(joystick->RectSize(), {1080, 1920}, "rectSize");
}

TEST_F(JoystickTest, ARangeOfZeroIsReportedAndKeepsTheAxesAtZero) {
    std::vector<std::string> errors;
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    StartHub();
    LoadCanvas([&](engine::Node* canvas) { joystick = BuildJoystick(canvas, true); });
    // Must be set before Initialize for the bad range to be reported, which is why this test does
    // not use Make.
    joystick->handlerRange = 0;
    joystick->Initialize();
    joystick->SetInput(true);
    // Exactly one report across Initialize and SetInput. It also guards the read of errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        "Joystick on node 'Joystick': handlerRange must be above 0, got 0; the axes stay at 0");
    Press(kCentre);
    // A real drag of 60 right and 40 up, which a division by the zero range would turn into
    // infinite axes.
    MoveTo({600, 1000});
    ExpectNear(joystick->InputData(), {0, 0}, "axes");
    ExpectNear(KnobPosition(), {0, 0}, "knob");
}

TEST_F(JoystickTest, AJoystickWithoutItsPartsSaysWhatIsMissingAndTakesNoPresses) {
    std::vector<std::string> errors;
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    StartHub();
    LoadCanvas([&](engine::Node* canvas) {
        // Just the component on a plain box, without the base, the knob or an Image. The box
        // covers the whole canvas, so the silence below is not due to a press that missed it.
        joystick =
            engine::ui::test::Box(canvas, "Bare", {0, 0}, {1080, 1920})->AddComponent<Joystick>();
    });
    joystick->showGraphics = true;
    joystick->Initialize();
    joystick->SetInput(true);
    // The order matters in this comparison: the missing base is reported first, then the missing
    // touch surface.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Joystick on node 'Bare' has no base (background); it is not shown",
                          "Joystick on node 'Bare' needs a RectTransform and an Image as its touch "
                          "surface; it takes no presses"}));
    // A whole hold is played to show that the missing parts are also tolerated while the finger is
    // down and moving.
    Press(kCentre);
    MoveTo({540, 1110});
    Release();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace input_test
