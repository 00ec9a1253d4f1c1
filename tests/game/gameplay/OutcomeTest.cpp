// Stage and level outcome, the next stage sliding in, and whole levels played by taps.
#include <gtest/gtest.h>

#include "PuzzleTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "game/app/MainManager.h"
#include "game/content/LevelScene.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/GameWinLoseListener.h"
#include "game/gameplay/MovingObjectAutoMoveSystem.h"
#include "game/gameplay/StageFiller.h"

namespace puzzle_test {
namespace {

// Builds the JSON for one pillar by pasting text together. x must be a JSON number as text, and
// rings a list of quoted names parted by commas; an empty rings gives "ObjectTypes": [], a pillar
// with no rings.
std::string Pillar(const char* x, int limit, const char* rings) {
    return std::string(R"({"SpawnPosition": [)") + x + R"(, 0, 1], "PillorLimit": )" +
           std::to_string(limit) + R"(, "ObjectTypes": [)" + rings + "]}";
}

// Stage 0 holds 6 rings, stage 1 holds 9.
const std::string kSixThenNine =
    R"({"LevelStartInfos": [{"SpawnInfos": [)" +
    Pillar("-1", 3, R"("RedObject", "RedObject", "RedObject")") + "," +
    Pillar("1", 3, R"("BlueObject", "BlueObject", "BlueObject")") + R"(]}, {"SpawnInfos": [)" +
    Pillar("-2", 3, R"("RedObject", "RedObject", "RedObject")") + "," +
    Pillar("0", 3, R"("BlueObject", "BlueObject", "BlueObject")") + "," +
    Pillar("2", 3, R"("GreenObject", "GreenObject", "GreenObject")") + "]}]}";

// Two stages of three full one-ring pillars: each tap sends a ring to the merge area.
const std::string kTapToWin =
    R"({"LevelStartInfos": [{"SpawnInfos": [)" + Pillar("-1.5", 1, R"("RedObject")") + "," +
    Pillar("0", 1, R"("RedObject")") + "," + Pillar("1.5", 1, R"("RedObject")") +
    R"(]}, {"SpawnInfos": [)" + Pillar("-1.5", 1, R"("BlueObject")") + "," +
    Pillar("0", 1, R"("BlueObject")") + "," + Pillar("1.5", 1, R"("BlueObject")") + "]}]}";

// Two ways to reach an outcome are used here: raising merge events by hand, which tests the
// counting alone, and tapping pillars, which plays the whole chain from pointer to outcome.
class OutcomeTest : public PuzzleTest {
protected:
    // Stands in for rings that burst: the events go out on the bus at once, with no arguments and
    // no ring leaving a pillar. The caller can therefore check the result without running a frame.
    void Merged(int times) {
        auto* bus = Zavo::Managers::MainManager::Instance()->EventManager();
        for (int i = 0; i < times; ++i) bus->InvokeEvent(EventTypes::MergeMovingObject, nullptr);
    }
    // Leaves out the merge events, since the hook also records those that Merged raises itself.
    std::vector<EventTypes> OutcomeEventsSince(size_t from) const {
        std::vector<EventTypes> out;
        for (EventTypes e : EventsSince(from))
            if (e != EventTypes::MergeMovingObject) out.push_back(e);
        return out;
    }
};

TEST_F(OutcomeTest, EachStageCompletesWhenAllItsRingsHaveMerged) {
    Boot({kSixThenNine});
    LoadLevel();
    auto* counter = engine::SceneManager::FindComponent<GameWinLoseListener>();
    EXPECT_EQ(counter->stageRings(), 6);
    size_t mark = raised.size();
    // Stage 0 holds 2 x 3 = 6 rings, so the fifth merge must leave the stage open and the sixth
    // must close it.
    Merged(5);
    EXPECT_TRUE(OutcomeEventsSince(mark).empty());
    Merged(1);
    EXPECT_EQ(OutcomeEventsSince(mark),
              (std::vector<EventTypes>{EventTypes::StageCompleted, EventTypes::GetNewStage}));
    EXPECT_EQ(counter->stageRings(), 9);
    EXPECT_EQ(BoardQuery::State().stage, 1);

    // Stage 1 slides into view over a second.
    auto* filler = engine::SceneManager::FindComponent<StageFiller>();
    // Halfway through the slide the row is still to the right of its goal. The second run brings
    // the total to 1.05 s, just past the end, where the middle pillar of stage 1 stands at x = 0.
    Run(0.5);
    EXPECT_GT(filler->row()->position().x, -LevelSceneLayout::kStageSpacing);
    Run(0.55);
    EXPECT_FLOAT_EQ(filler->row()->position().x, -LevelSceneLayout::kStageSpacing);
    EXPECT_FLOAT_EQ(BoardQuery::Pillar(1, 1)->node()->position().x, 0);

    mark = raised.size();
    // The last stage ends in PreLevelSuccess where the earlier one asked for a new stage. The
    // stage index still moves on to 2, one past the last, so the board reads as empty.
    Merged(9);
    EXPECT_EQ(OutcomeEventsSince(mark),
              (std::vector<EventTypes>{EventTypes::StageCompleted, EventTypes::PreLevelSuccess}));
    EXPECT_EQ(BoardQuery::State().stage, 2);
    EXPECT_EQ(BoardQuery::StateJson(), R"({"stage":2,"pillars":[],"merge":[]})");
}

TEST_F(OutcomeTest, AStageWithoutRingsNeverCompletesAndFailureStopsNothingElse) {
    const std::string empty =
        R"({"LevelStartInfos": [{"SpawnInfos": [)" + Pillar("0", 3, "") + "]}]}";
    Boot({empty});
    LoadLevel();
    const size_t mark = raised.size();
    // Zero rings must not count as zero rings left to merge: two seconds pass without any outcome
    // event.
    Run(2);
    EXPECT_TRUE(OutcomeEventsSince(mark).empty());
    // The failure is raised by hand, and the count of completed stages has to stay at 0.
    Zavo::Managers::MainManager::Instance()->EventManager()->InvokeEvent(EventTypes::LevelFail,
                                                                         nullptr);
    EXPECT_EQ(engine::SceneManager::FindComponent<GameWinLoseListener>()->completedStages(), 0);
}

TEST_F(OutcomeTest, ALevelIsWonByTapsStageByStage) {
    Boot({kTapToWin});
    LoadLevel();
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(stage);
        // Longer than the one-second slide, because PillarPoint uses the collider's present place
        // and a tap aimed at a moving row could miss.
        Run(1.2);  // the row has arrived
        ASSERT_EQ(BoardQuery::State().stage, stage);
        for (int l = 0; l < 3; ++l) {
            Tap(PillarPoint(stage, l));
            Run(0.1);
        }
        // Gives the third ring time to land and the triple time to burst, which empties the merge
        // area and completes the stage.
        Run(1);
        EXPECT_EQ(Merge(), "");
    }
    std::vector<EventTypes> outcome;
    // Reads the whole recording and keeps four outcome types. LevelFail is among them so that a
    // loss along the way would break the comparison.
    for (EventTypes e : EventsSince(0))
        if (e == EventTypes::StageCompleted || e == EventTypes::GetNewStage ||
            e == EventTypes::PreLevelSuccess || e == EventTypes::LevelFail)
            outcome.push_back(e);
    EXPECT_EQ(outcome,
              (std::vector<EventTypes>{EventTypes::StageCompleted, EventTypes::GetNewStage,
                                       EventTypes::StageCompleted, EventTypes::PreLevelSuccess}));
    // Two stages of three taps give six selections, and each selected ring ends in a merge.
    EXPECT_EQ(Count(EventTypes::SelectMovingObject), 6u);
    EXPECT_EQ(Count(EventTypes::MergeMovingObject), 6u);
}

TEST_F(OutcomeTest, AMatchingPillarThatIsFullIsSkipped) {
    // The only other red top is on a pillar already at its limit of 2, and the third pillar is
    // empty. The tapped red must go to the merge area, leaving "", "RR" and "", written as |RR|.
    const std::string board =
        R"({"LevelStartInfos": [{"SpawnInfos": [)" + Pillar("-1.5", 3, R"("RedObject")") + "," +
        Pillar("0", 2, R"("RedObject", "RedObject")") + "," + Pillar("1.5", 3, "") + "]}]}";
    Boot({board});
    LoadLevel();
    Tap(PillarPoint(0, 0));
    Run(1);
    EXPECT_EQ(Pillars(), "|RR|");
    EXPECT_EQ(Merge(), "R");
    auto* autoMove = GameClassesReferences::Instance->MovingObjectAutoMoveSystem;
    // Neither a candidate pillar nor a target may be left behind after the move.
    EXPECT_TRUE(autoMove->goableBaseObjectList.empty());
    EXPECT_FALSE(autoMove->targetBaseObject);
}

}  // namespace
}  // namespace puzzle_test
