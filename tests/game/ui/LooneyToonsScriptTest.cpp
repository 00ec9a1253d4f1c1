// The circle transition on the real bus and tween clock: when a close raises its event, what an
// open or a second close does to a running one, real time against a stopped game, and whether
// the built cover clears every screen shape when open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoleCover.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/app/EditorGameSettings.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"
#include "game/ui/LooneyToonsScript.h"
#include "tests/game/ui/HubSceneSupport.h"

namespace {

using engine::Engine;
using engine::Node;
using engine::Time;
using engine::Vec2;
using engine::ui::RectTransform;
using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventAction;
using Zavo::Managers::Events::EventArgs;

constexpr float kFrame = 1.0f / 60.0f;

// The level-ending events in the order they came, with the real time of each.
struct Ends {
    void OnFinish(EventArgs*) { Add("LevelFinish"); }
    void OnRestart(EventArgs*) { Add("LevelRestart"); }
    // Both lists grow together, so times[i] belongs to names[i]. Unscaled time is taken because
    // some tests stop the game's clock while a close is running.
    void Add(const char* name) {
        names.emplace_back(name);
        times.push_back(Time::unscaledTime());
    }
    std::vector<std::string> names;
    std::vector<double> times;
};

// SetUp loads a hub scene holding one canvas with the built transition and registers `ends` on the
// hub's event bus. The tests start a close or an open, step fixed frames, and compare the circle's
// width with its open width and `ends` with the events expected so far. The width alone tells how
// far a transition has come.
class LooneyToonsScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        engine::TweenSystem::Install();
        ui_test::LoadHubScene(settings, hub, [this](engine::Scene& s) {
            canvasNode = s.CreateNode("Menus");
            canvasNode->AddComponent<engine::ui::Canvas>();
            transition = BuildCircleTransition(canvasNode);
        });
        Engine::Step(kFrame);
        ASSERT_NE(hub->EventManager(), nullptr);
        hub->EventManager()->Register(EventTypes::LevelFinish,
                                      EventAction::Bind<&Ends::OnFinish>(&ends));
        hub->EventManager()->Register(EventTypes::LevelRestart,
                                      EventAction::Bind<&Ends::OnRestart>(&ends));
        circle = transition->looneyToonsTransition.Get();
        ASSERT_NE(circle, nullptr);
        // Read before any transition has run; the tests use it both as the starting width and as
        // the width an open must return to.
        open = transition->openWidth();
    }
    // GoogleTest runs this even after a fatal assertion, so a time scale of 0 or 3 or an unusual
    // screen size never reaches the next test.
    void TearDown() override {
        Time::SetTimeScale(1);
        Engine::Reset();
        MainManager::ResetStartupForTests();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    float Width() const { return circle->sizeDelta().x; }
    float Height() const { return circle->sizeDelta().y; }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }

    EditorGameSettings settings;
    MainManager* hub = nullptr;
    Node* canvasNode = nullptr;
    LooneyToonsScript* transition = nullptr;
    RectTransform* circle = nullptr;
    float open = 0;
    Ends ends;
};

TEST_F(LooneyToonsScriptTest, TheBuiltCircleStartsOpenAndItsOpenWidthIsItsAuthoredWidth) {
    EXPECT_EQ(transition->node()->name(), kCircleTransitionName);
    EXPECT_EQ(circle->node()->name(), kCircleTransitionCircleName);
    EXPECT_NE(circle->node()->GetComponent<engine::ui::HoleCover>(), nullptr);
    EXPECT_EQ(canvasNode->child(canvasNode->childCount() - 1), transition->node());
    EXPECT_GT(open, 0);
    EXPECT_EQ(Width(), open);
    EXPECT_FALSE(transition->isRunning());
}

TEST_F(LooneyToonsScriptTest, ACloseRaisesItsEventOnceWhenItsTimeHasPassedInRealTime) {
    struct Case {
        bool finishGame;
        float timeScale;
        const char* raised;
    };
    const Case cases[] = {
        {true, 1, "LevelFinish"},
        {true, 0, "LevelFinish"},  // the settings panel holds the game still
        {false, 0, "LevelRestart"},
        {false, 3, "LevelRestart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.raised) + " at time scale " + std::to_string(c.timeScale));
        // The previous case ended with the circle closed, so it is opened by hand; without this
        // there would be no width left to narrow.
        circle->SetSizeDelta({open, open});
        // The contents are replaced but the object stays where it is, so the handlers bound to its
        // address in SetUp remain valid.
        ends = {};
        Time::SetTimeScale(c.timeScale);
        const double start = Time::unscaledTime();
        transition->CloseTheCircle(0.5f, c.finishGame);
        float last = Width();
        // Frames 1 to 29 must each narrow the circle, and it must still be open after them. The
        // 30th, stepped separately below, closes it and raises the event.
        for (int frame = 1; frame < 30; ++frame) {
            Engine::Step(kFrame);
            ASSERT_LT(Width(), last) << "frame " << frame;
            last = Width();
        }
        EXPECT_GT(Width(), 0);
        EXPECT_TRUE(ends.names.empty());
        Engine::Step(kFrame);
        ASSERT_EQ(ends.names, std::vector<std::string>{c.raised});
        // Measured in real time, the close takes half a second at time scales 0, 1 and 3 alike.
        // The small tolerance absorbs the rounding of 30 added frames.
        EXPECT_NEAR(ends.times[0] - start, 0.5, 1e-4);
        EXPECT_EQ(Width(), 0);
        EXPECT_EQ(Height(), open);  // only the width is the transition's
        // Another half second passes, to show that the finished close does not raise its event
        // again.
        Frames(30);
        EXPECT_EQ(ends.names.size(), 1u);
        EXPECT_FALSE(transition->isRunning());
    }
}

TEST_F(LooneyToonsScriptTest, AnOpenDuringACloseStopsItAndWidensFromWhereItStood) {
    transition->CloseTheCircle(0.5f, true);
    // Halfway through the close's 30 frames, so the circle is partly narrowed and the close has
    // raised nothing yet.
    Frames(15);
    const float stood = Width();
    ASSERT_GT(stood, 0);
    ASSERT_LT(stood, open);

    transition->OpenTheCircle(0.5f);
    Engine::Step(kFrame);
    EXPECT_GT(Width(), stood);
    // One frame of thirty may cover at most a fifth of the remaining distance. An open that began
    // from the full width would break this bound.
    EXPECT_LT(Width(), stood + (open - stood) * 0.2f);  // no jump: it eases out from there
    Frames(29);
    EXPECT_FLOAT_EQ(Width(), open);
    EXPECT_EQ(Height(), open);
    // The replaced close would have ended 15 frames into the open. By now 90 frames have passed,
    // so its event would be on the list if it were still alive.
    Frames(60);
    EXPECT_TRUE(ends.names.empty());
    EXPECT_FALSE(transition->isRunning());
}

TEST_F(LooneyToonsScriptTest, ASecondCloseTakesOverAndOnlyItsEventIsRaised) {
    transition->CloseTheCircle(0.5f, true);
    Frames(15);
    const float stood = Width();
    transition->CloseTheCircle(0.5f, false);
    Engine::Step(kFrame);
    EXPECT_LT(Width(), stood);
    // That makes 29 frames of the second close and 44 since the first began. The first would have
    // raised LevelFinish at its 30th frame, so the empty list shows it was dropped; the next step
    // is the second close's 30th.
    Frames(28);
    EXPECT_TRUE(ends.names.empty());  // neither the first close's end nor the second's yet
    Engine::Step(kFrame);
    EXPECT_EQ(ends.names, std::vector<std::string>{"LevelRestart"});
    Frames(30);
    EXPECT_EQ(ends.names.size(), 1u);
}

TEST_F(LooneyToonsScriptTest, ATransitionOfNoTimeEndsAtTheNextFrame) {
    // Even with no duration the event is not raised inside the call, so a caller can rely on its
    // own code finishing first. The end comes with the next step.
    transition->CloseTheCircle(0, false);
    EXPECT_TRUE(ends.names.empty());
    Engine::Step(kFrame);
    EXPECT_EQ(ends.names, std::vector<std::string>{"LevelRestart"});
    EXPECT_EQ(Width(), 0);
    transition->OpenTheCircle(0);
    Engine::Step(kFrame);
    EXPECT_EQ(Width(), open);
    EXPECT_EQ(ends.names.size(), 1u);
}

TEST_F(LooneyToonsScriptTest, AHeightChangedDuringATransitionIsKept) {
    transition->CloseTheCircle(0.5f, true);
    Frames(10);
    // The width is passed back unchanged, so only the height differs. A transition that wrote back
    // a height remembered from its start would undo the 700 in the frames that follow.
    circle->SetSizeDelta({Width(), 700});
    Frames(5);
    EXPECT_EQ(Height(), 700);
    Frames(15);
    EXPECT_EQ(Width(), 0);
    EXPECT_EQ(Height(), 700);
}

TEST_F(LooneyToonsScriptTest, AListenerOfTheCloseCanOpenTheCircleAgain) {
    // What a level reload does: the close's own event starts the open.
    hub->EventManager()->Register(EventTypes::LevelFinish,
                                  EventAction::Keyed(transition, "Reopen", [this](EventArgs*) {
                                      // The open starts while the close is still raising its
                                      // event. If the close cleared its running state after
                                      // raising, it would wipe out the new open; isRunning() below
                                      // checks that it does not.
                                      transition->OpenTheCircle(0.25f);
                                  }));
    transition->CloseTheCircle(0.25f, true);
    Frames(15);
    ASSERT_EQ(ends.names, std::vector<std::string>{"LevelFinish"});
    EXPECT_TRUE(transition->isRunning());
    // The reopening lasts 0.25 seconds, so it has ended after these 15 frames, and the event count
    // still shows just the one close.
    Frames(15);
    EXPECT_FLOAT_EQ(Width(), open);
    EXPECT_EQ(ends.names.size(), 1u);
}

TEST_F(LooneyToonsScriptTest, ATransitionDestroyedWhileClosingRaisesNothing) {
    transition->CloseTheCircle(0.5f, true);
    Frames(10);
    Engine::Destroy(transition->node());
    // 50 frames since the close began, well past the 30th, at which its event would have come.
    Frames(40);
    EXPECT_TRUE(ends.names.empty());
}

TEST_F(LooneyToonsScriptTest, AMisauthoredCircleIsReportedByNameWhenTheComponentIsCreated) {
    std::vector<std::string> errors;
    // Collects error lines for as long as the sink lives. Each is copied into a string, since the
    // view need not outlast the callback.
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    // No circle at all: reported, and the operations do nothing.
    Node* bare = engine::ui::CreateUiNode(canvasNode, "BareTransition");
    auto* script = bare->AddComponent<LooneyToonsScript>();
    script->CloseTheCircle(0.1f, true);
    script->OpenTheCircle(0.1f);
    Frames(20);
    EXPECT_TRUE(ends.names.empty());
    EXPECT_FALSE(script->isRunning());
    // Still a single error after two calls and 20 frames: the missing circle is reported when the
    // component is created and not again at each use.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'BareTransition'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no circle"), std::string::npos) << errors[0];

    // A circle stretched with its parent, whose size delta is not its width.
    Node* stretchedRoot = engine::ui::CreateUiNode(canvasNode, "StretchedTransition");
    auto* stretched =
        engine::ui::CreateUiNode(stretchedRoot, "StretchedCircle")->GetComponent<RectTransform>();
    stretched->Stretch();
    // The circle is passed in as the component is added, so it is already there for the check made
    // at creation.
    stretchedRoot->AddComponent<LooneyToonsScript>(stretched);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("'StretchedCircle' stretches"), std::string::npos) << errors[1];
}

TEST_F(LooneyToonsScriptTest, OpenItClearsEveryScreenShapeAndClosedItCoversThem) {
    auto* canvas = canvasNode->GetComponent<engine::ui::Canvas>();
    // The cover is the circle's first child; the name check below guards this order.
    const Node* coverNode = circle->node()->child(0);
    ASSERT_EQ(coverNode->name(), kCircleTransitionCoverName);
    struct Screen {
        int width, height;
    };
    // Phones upright (16:9, 19.5:9, 20:9), a tablet, desktop windows (16:9, 21:9).
    const Screen screens[] = {{1080, 1920}, {1170, 2532}, {1080, 2400},
                              {1536, 2048}, {1920, 1080}, {2560, 1080}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        engine::Screen::SetSize(s.width, s.height);
        circle->SetSizeDelta({open, open});
        // The new sizes reach the rectangles and the mesh through a layout pass, so one must run
        // before either is read, here and again after the circle is closed.
        engine::ui::UiSystem::LayoutAll();
        EXPECT_EQ(canvas->mesh().quadCount(), 0u);  // the hole holds the whole screen
        // A corner is the point farthest from the centre, so if the hole reaches it, it reaches
        // the whole screen. One pixel is taken off to stay inside.
        const Vec2 corner{s.width - 1.0f, s.height - 1.0f};
        const auto* cover = coverNode->GetComponent<engine::ui::HoleCover>();
        Vec2 local;
        const auto* coverRect = coverNode->GetComponent<RectTransform>();
        ASSERT_TRUE(coverRect->ScreenToLocal(corner, local));
        // No hit means that touches pass through the open hole to what lies below.
        EXPECT_FALSE(cover->HitTest(local));

        // Zero width with the height kept is the state a finished close leaves. The hole then has
        // no area, so the cover must be hit at the corner and at the centre too.
        circle->SetSizeDelta({0, open});
        engine::ui::UiSystem::LayoutAll();
        EXPECT_GT(canvas->mesh().quadCount(), 0u);
        ASSERT_TRUE(coverRect->ScreenToLocal(corner, local));
        EXPECT_TRUE(cover->HitTest(local));
        ASSERT_TRUE(coverRect->ScreenToLocal({s.width * 0.5f, s.height * 0.5f}, local));
        EXPECT_TRUE(cover->HitTest(local));
    }
}

}  // namespace
