// Pick-and-drop and the tap auto-move, driven through the scripted pointer on the level scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PuzzleTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HeadlessDriver.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/MovingObjectAutoMoveSystem.h"
#include "game/gameplay/SelectObjectAndMovingSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace puzzle_test {
namespace {

// Stage 0: RB | B | RR (full) | empty; stage 1 has a pillar topped with yellow.
constexpr const char* kBoard = R"({"LevelStartInfos": [
  {"SpawnInfos": [
    {"SpawnPosition": [-2.2, 0, 1.2], "PillorLimit": 3, "ObjectTypes": ["RedObject", "BlueObject"]},
    {"SpawnPosition": [-0.7, 0, 1.2], "PillorLimit": 3, "ObjectTypes": ["BlueObject"]},
    {"SpawnPosition": [0.8, 0, 1.2], "PillorLimit": 2, "ObjectTypes": ["RedObject", "RedObject"]},
    {"SpawnPosition": [2.2, 0, 1.2], "PillorLimit": 3, "ObjectTypes": []},
    {"SpawnPosition": [0, 0, -0.4], "PillorLimit": 3, "ObjectTypes": ["YellowObject"]}]},
  {"SpawnInfos": [
    {"SpawnPosition": [0, 0, 1], "PillorLimit": 3, "ObjectTypes": ["YellowObject", "YellowObject"]}]}]})";

class ControlTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Boot({kBoard});
        LoadLevel();
        Frames(1);
        control = engine::SceneManager::FindComponent<SelectObjectAndMovingSystem>();
        ASSERT_NE(control, nullptr);
        ASSERT_EQ(Pillars(), "RB|B|RR||Y");
    }
    // Holds the pointer down for `seconds`, moving to `to` over the first half.
    void Drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
        Press(from);
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 1; i <= frames; ++i) {
            const float t =
                std::min(1.0f, 2.0f * static_cast<float>(i) / static_cast<float>(frames));
            Move(from + (to - from) * t);
            Frames(1);
        }
        Release();
        Frames(1);
    }
    SelectObjectAndMovingSystem* control = nullptr;
};

// Stands in for the UI's pointer router over the whole screen: claims every press on its down.
class ClaimEveryPress {
public:
    ClaimEveryPress()
        : id(engine::Engine::AddSystem(
              engine::FramePhase::Input, engine::SystemOrder::UiPointerRouting, [] {
                  engine::PointerInput& pointer = engine::PointerInput::Primary();
                  if (pointer.down()) pointer.ClaimPress();
              })) {}
    ~ClaimEveryPress() { engine::Engine::RemoveSystem(id); }
    ClaimEveryPress(const ClaimEveryPress&) = delete;
    ClaimEveryPress& operator=(const ClaimEveryPress&) = delete;

private:
    engine::Engine::SystemId id;
};

TEST_F(ControlTest, TapsSendTheRingToTheFirstMatchingPillarWithRoom) {
    struct Case {
        int pillar;
        const char* after;
        const char* merge;
    };
    const Case cases[] = {
        {0, "R|BB|RR||Y", ""},  // blue to the first other blue top with room
        {1, "RBB||RR||Y", ""},  // blue to pillar 0, built first
        {2, "RB|B|R||Y", "R"},  // own pillar is the only match: merge area
        {4, "RB|B|RR||", "Y"},  // yellow tops only in the next stage: not considered
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pillar);
        TearDown();
        SetUp();
        const size_t before = raised.size();
        Tap(PillarPoint(0, c.pillar));
        Run(1);
        EXPECT_EQ(Pillars(), c.after);
        EXPECT_EQ(Merge(), c.merge);
        EXPECT_EQ(EventsSince(before), std::vector<EventTypes>{EventTypes::SelectMovingObject});
        EXPECT_EQ(haptics->count(engine::HapticTypes::MediumImpact), 1u);
        EXPECT_EQ(control->marker()->localScale(),
                  (engine::Vec3{0, 0, 0}));  // a tap never shows it
    }
}

TEST_F(ControlTest, PressesTheUiClaimsNeitherLiftNorDropARing) {
    struct Case {
        const char* what;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"a tap on a pillar", [this] { Tap(PillarPoint(0, 0)); }},
        {"press and release within one frame",
         [this] {
             Press(PillarPoint(0, 0));
             Release();
             Frames(1);
         }},
        {"a drag from a pillar onto one with room",
         [this] { Drag(PillarPoint(0, 0), PillarPoint(0, 3), 0.6); }},
        {"a drag from a pillar onto the merge area",
         [this] { Drag(PillarPoint(0, 0), MergePoint(), 0.6); }},
        {"a long hold on a pillar",
         [this] {
             MovingObject* top = BoardQuery::Pillar(0, 0)->ObjectStacks.back().Get();
             const engine::Vec3 rest = top->node()->position();
             Press(PillarPoint(0, 0));
             for (int i = 0; i < 40; ++i) {
                 Frames(1);
                 ASSERT_EQ(control->selectedObject(), nullptr);
                 ASSERT_EQ(top->node()->position(), rest);
             }
             Release();
             Frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const size_t before = raised.size();
        {
            ClaimEveryPress ui;
            c.play();
        }
        Run(1);
        EXPECT_EQ(Pillars(), "RB|B|RR||Y");
        EXPECT_EQ(Merge(), "");
        EXPECT_TRUE(EventsSince(before).empty());
        EXPECT_EQ(haptics->total(), 0u);
        EXPECT_EQ(control->marker()->localScale(), (engine::Vec3{0, 0, 0}));
        // The next press is the board's again.
        Tap(PillarPoint(0, 0));
        Run(1);
        EXPECT_EQ(Pillars(), "R|BB|RR||Y");
    }
}

// The real router and a real button: a HUD button lying over a pillar takes the tap.
TEST_F(ControlTest, AButtonOverAPillarTakesTheTapAndNoRingMoves) {
    engine::ui::UiSystem::Install();
    const engine::Vec2 pillar = PillarPoint(0, 0);
    int clicks = 0;
    engine::SceneManager::Register("Hud", "Hud", [&](engine::Scene& scene) {
        engine::Node* root = scene.CreateNode("Hud");
        root->AddComponent<engine::ui::Canvas>()->SetAtlas(engine::ui::test::MakeTestAtlas());
        engine::Node* n = engine::ui::CreateUiNode(root, "SettingsButton");
        // Screen pixels and canvas units agree on the 1080 x 1920 reference screen.
        n->GetComponent<engine::ui::RectTransform>()->Place({0, 0}, {0.5f, 0.5f}, pillar, {120, 120});
        n->AddComponent<engine::ui::Image>("solid");
        n->AddComponent<engine::ui::Button>()->AddListener([&] { ++clicks; });
    });
    engine::SceneManager::LoadScene("Hud", engine::LoadSceneMode::Additive);
    Frames(2);
    const size_t before = raised.size();
    Tap(pillar);
    Drag(pillar, PillarPoint(0, 3), 0.6);
    Run(1);
    EXPECT_EQ(clicks, 1);  // the drag ended off the button: no click, and no ring either
    EXPECT_EQ(Pillars(), "RB|B|RR||Y");
    EXPECT_TRUE(EventsSince(before).empty());
    // Beside the button the board is the player's again.
    Tap(PillarPoint(0, 1));
    Run(1);
    EXPECT_NE(Pillars(), "RB|B|RR||Y");
}

TEST_F(ControlTest, ATapNeverMovesARingOntoAnEmptyPillar) {
    Tap(PillarPoint(0, 1));  // blue on pillar 1 -> pillar 0 (blue top)
    Run(1);
    Tap(PillarPoint(0, 1));  // nothing left on pillar 1
    Run(1);
    EXPECT_EQ(Pillars(), "RBB||RR||Y");
    Tap(PillarPoint(0, 2));  // red: only candidate is its own pillar; empty ones are never chosen
    Run(1);
    EXPECT_EQ(Pillars(), "RBB||R||Y");
    EXPECT_EQ(Merge(), "R");
}

TEST_F(ControlTest, PressesOnNothingOrOnAnEmptyPillarLiftNothing) {
    const size_t before = raised.size();
    Tap(PillarPoint(0, 3));
    Tap({1000, 1880});
    Run(0.5);
    EXPECT_EQ(Pillars(), "RB|B|RR||Y");
    EXPECT_TRUE(EventsSince(before).empty());
    EXPECT_EQ(haptics->total(), 0u);  // no release of a lifted ring: no feedback
}

TEST_F(ControlTest, DraggingOntoAPillarWithRoomDropsThere) {
    Drag(PillarPoint(0, 0), PillarPoint(0, 3), 0.6);
    Run(1);
    EXPECT_EQ(Pillars(), "R|B|RR|B|Y");
    BaseObject* target = BoardQuery::Pillar(0, 3);
    EXPECT_EQ(target->ObjectStacks[0]->node()->position(), target->SlotPosition(0));
    EXPECT_EQ(target->ObjectStacks[0]->BaseObject.Get(), target);
}

TEST_F(ControlTest, HoldingStillPutsTheRingBackOnItsOwnSlot) {
    BaseObject* home = BoardQuery::Pillar(0, 0);
    Drag(PillarPoint(0, 0), PillarPoint(0, 0), 1.0);
    Run(1);
    EXPECT_EQ(Pillars(), "RB|B|RR||Y");
    EXPECT_EQ(home->ObjectStacks[1]->node()->position(), home->SlotPosition(1));
}

TEST_F(ControlTest, DroppingOnAFullPillarOffTheBoardOrOnTheAreaGoesToTheMergeArea) {
    struct Case {
        const char* what;
        int to;  // pillar index, -1 off the board, -2 the merge area
    };
    for (Case c : {Case{"full pillar", 2}, Case{"off the board", -1}, Case{"merge area", -2}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const engine::Vec2 to = c.to >= 0    ? PillarPoint(0, c.to)
                                : c.to == -1 ? engine::Vec2{150, 1750}
                                             : MergePoint();
        Press(PillarPoint(0, 0));
        for (int i = 0; i < 30; ++i) {
            Move(PillarPoint(0, 0) + (to - PillarPoint(0, 0)) * std::min(1.0f, i / 15.0f));
            Frames(1);
        }
        MovingObject* ring = control->selectedObject();
        ASSERT_NE(ring, nullptr);
        if (c.to == 2) {
            EXPECT_EQ(control->marker()->position(), (engine::Vec3{0, -100, 0}));
        } else if (c.to == -1) {
            EXPECT_FLOAT_EQ(control->carryHeight(), 1.5f);
        } else {
            EXPECT_EQ(control->marker()->position(),
                      GameClassesReferences::Instance->MergeAreaManager->GetActiveLastTorusPoint());
        }
        Release();
        Run(1);
        EXPECT_EQ(Pillars(), "R|B|RR||Y");
        EXPECT_EQ(Merge(), "B");
    }
}

TEST_F(ControlTest, TheMarkerOpensAfterTheTapThresholdAndShowsTheNextSlot) {
    Press(PillarPoint(0, 0));
    Move(PillarPoint(0, 1));
    Frames(1);
    EXPECT_EQ(control->marker()->position(),
              BoardQuery::Pillar(0, 1)->GetNewPlacementTorusPosition());
    Run(0.2);
    EXPECT_EQ(control->marker()->localScale(), (engine::Vec3{0, 0, 0}));
    Run(0.35);
    EXPECT_EQ(control->marker()->localScale(), (engine::Vec3{1, 1, 1}));
    Release();
    Run(0.3);
    EXPECT_EQ(control->marker()->localScale(), (engine::Vec3{0, 0, 0}));
}

TEST_F(ControlTest, TheCarriedRingClosesAShareOfTheGapThatGrowsWithTheFrameTime) {
    // Each frame after the threshold closes 12 x the frame time of what is left, at most all.
    struct Case {
        int fps;
        float leftAfterAFrame;
    };
    for (Case c : {Case{60, 0.8f}, Case{30, 0.6f}, Case{12, 0}, Case{8, 0}}) {
        SCOPED_TRACE(c.fps);
        TearDown();
        SetUp();
        engine::HeadlessDriver frame(1.0f / static_cast<float>(c.fps));
        Press(PillarPoint(0, 0));
        frame.RunFrames(1);
        MovingObject* ring = control->selectedObject();
        ASSERT_NE(ring, nullptr);
        const engine::Vec3 start = ring->node()->position();
        Move(PillarPoint(0, 3));
        for (frame.RunFrames(1); control->holdTime() < 0.25f; frame.RunFrames(1))
            ASSERT_EQ(ring->node()->position(), start);  // stays put until the threshold
        // The target stands still, so the gaps of two frames in a row keep that ratio.
        const engine::Vec3 first = ring->node()->position();
        frame.RunFrames(1);
        const engine::Vec3 second = ring->node()->position();
        const float gap1 = engine::Distance(first, start);
        ASSERT_GT(gap1, 0.05f);
        EXPECT_NEAR(engine::Distance(second, first), c.leftAfterAFrame * gap1, 1e-3f);
        Release();
        frame.RunFrames(1);
    }
}

TEST_F(ControlTest, ATapPunchesItsPillarAtThePressAndAgainAtTheRelease) {
    BaseObject* home = BoardQuery::Pillar(0, 0);
    const engine::Vec3 rest = home->node()->localScale();
    Press(PillarPoint(0, 0));
    Frames(5);
    EXPECT_NE(home->node()->localScale(), rest);  // the press punch, still running
    Release();
    Frames(1);
    // The release punch completes the first (back at rest) and starts again from there.
    EXPECT_EQ(home->node()->localScale(), rest);
    Frames(1);
    EXPECT_NE(home->node()->localScale(), rest);
    Run(1);
    EXPECT_EQ(home->node()->localScale(), rest);
}

TEST_F(ControlTest, AFullMergeAreaBlocksPresses) {
    MergeAreaManager* area = GameClassesReferences::Instance->MergeAreaManager;
    std::vector<MergePlatform*> two(area->MergePlatforms.begin(), area->MergePlatforms.begin() + 2);
    area->SetPlatforms(two);
    Tap(PillarPoint(0, 4));  // yellow to the area
    Run(1);
    Tap(PillarPoint(0, 2));  // red to the area: now full
    Run(0.2);
    const size_t before = raised.size();
    Tap(PillarPoint(0, 0));
    Run(1);
    EXPECT_EQ(Pillars(), "RB|B|R||");
    for (EventTypes e : EventsSince(before)) EXPECT_NE(e, EventTypes::SelectMovingObject);
    EXPECT_EQ(Count(EventTypes::LevelFail), 1u);
}

}  // namespace
}  // namespace puzzle_test
