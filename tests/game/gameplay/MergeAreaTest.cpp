// The merge area: where an arriving ring goes, which triples merge, the burst timing, the
// close-up and the fail check. Rows are written as colour letters from platform 0.
#include <gtest/gtest.h>

#include "PuzzleTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "game/app/MainManager.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/services/PoolingManager.h"

namespace puzzle_test {
namespace {

// The smallest level that loads: one stage with one pillar. Its three reds stay where they are,
// because the tests feed the merge area with rings from the pool.
constexpr const char* kOnePillar = R"({"LevelStartInfos": [{"SpawnInfos": [
  {"SpawnPosition": [0, 0, 1], "PillorLimit": 3, "ObjectTypes": ["RedObject", "RedObject", "RedObject"]}]}]})";

// Rings are handed straight to the merge area, so a row can be built without taps. An arrival
// changes the logical row immediately; Run then plays the hops, bursts and fail countdown that
// follow from it.
class MergeAreaTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Boot({kOnePillar});
        LoadLevel();
        area = GameClassesReferences::Instance->MergeAreaManager;
        ASSERT_NE(area, nullptr);
    }
    // The pool supplies the ring, and pillar 0 of stage 0 is passed to SetObject as its base
    // without losing a ring of its own. No frame runs here, so Merge() read straight afterwards
    // shows the row before any animation.
    MovingObject* Arrive(char letter) {
        auto* pool = Zavo::Managers::MainManager::Instance()->PoolingManager();
        auto* ring = pool->GetObjectById(PoolID::TorusObject)->GetComponent<MovingObject>();
        ring->SetObject(Colour(letter), BoardQuery::Pillar(0, 0));
        area->AddMovingObject(ring);
        return ring;
    }
    void Fill(const std::string& row) {
        for (char c : row) Arrive(c);
    }
    // Keeps the first count platforms, so that a few rings fill the row. count must not exceed the
    // present number of platforms, because the iterator range is not checked.
    void KeepPlatforms(int count) {
        std::vector<MergePlatform*> platforms(area->MergePlatforms.begin(),
                                              area->MergePlatforms.begin() + count);
        area->SetPlatforms(platforms);
    }
    engine::Vec3 P(int k) const {
        return area->MergePlatforms[static_cast<size_t>(k)]->node()->position();
    }

    MergeAreaManager* area = nullptr;
};

TEST_F(MergeAreaTest, ArrivalsJoinTheirColourAndTriplesMerge) {
    struct Case {
        const char* row;
        char arriving;
        const char* atOnce;  // the row right after the arrival
        int merged;
    };
    // In RRGG + R the new red goes in behind the second red, giving RRRGG; the triple leaves at
    // once, GG remains and three merge events follow.
    const Case cases[] = {
        {"", 'R', "R", 0},      {"RB", 'R', "RRB", 0},     {"BR", 'R', "BRR", 0},
        {"RRB", 'R', "B", 3},   {"BRR", 'R', "B", 3},      {"RBG", 'B', "RBBG", 0},
        {"RRBB", 'B', "RR", 3}, {"RGBY", 'G', "RGGBY", 0}, {"RGGB", 'G', "RB", 3},
        {"RRGG", 'R', "GG", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " + " + c.arriving);
        // gtest runs these once per test, so every table row rebuilds the level by hand. The
        // haptics recorder is new each time, but raised keeps growing, which is why events are
        // counted from a mark.
        TearDown();
        SetUp();
        Fill(c.row);
        Run(1);
        // Guards the starting point: the row must have settled without a merge before the arrival
        // is judged.
        ASSERT_EQ(Merge(), c.row);
        const size_t before = raised.size();
        Arrive(c.arriving);
        EXPECT_EQ(Merge(), c.atOnce);
        Run(T() + 0.5);
        size_t merges = 0;
        for (EventTypes e : EventsSince(before)) merges += e == EventTypes::MergeMovingObject;
        EXPECT_EQ(merges, static_cast<size_t>(c.merged));
        // One success pulse per check that found a triple.
        EXPECT_EQ(haptics->count(engine::HapticTypes::Success), c.merged ? 1u : 0u);
        // After the close-up every ring stands on the platform of its index.
        Run(1);
        for (int k = 0; k < area->ringCount(); ++k)
            EXPECT_EQ(area->MovingObjects[static_cast<size_t>(k)]->node()->position(), P(k)) << k;
    }
}

TEST_F(MergeAreaTest, TheTripleBurstsInStepsAndTheRestClosesUp) {
    Fill("RRB");
    Run(1);
    // Taken before the arrival, while blue has index 2; once the reds have left the row it has
    // index 0.
    MovingObject* blue = area->MovingObjects[2].Get();
    const double t0 = engine::Time::time();
    const size_t before = raised.size();
    Arrive('R');
    EXPECT_EQ(Merge(), "B");

    std::vector<double> bursts;
    // With f for one frame, the runs stop at 0.2 - f, 0.2 + f and then 0.45 - f, so each change of
    // course is checked just before and just after it is due.
    Run(0.2 - kFrame);
    EXPECT_FALSE(blue->isJumping());
    EXPECT_EQ(blue->node()->position(), P(2));
    Run(2 * kFrame);
    EXPECT_TRUE(blue->isJumping());  // first hop, at 0.2 s: towards platform 3
    Run(0.45 - 0.2 - 2 * kFrame);
    // Until the close-up at 0.45 s it heads for platform 3 ...
    EXPECT_GT(blue->node()->position().x, P(2).x + 0.5f * (P(3).x - P(2).x));
    Run(3 * kFrame);
    Run(T());
    // ... then for platform 0.
    EXPECT_LT(blue->node()->position().x, P(2).x);
    for (size_t i = before; i < raised.size(); ++i)
        if (raised[i].type == EventTypes::MergeMovingObject) bursts.push_back(raised[i].time - t0);
    ASSERT_EQ(bursts.size(), 3u);
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(bursts[static_cast<size_t>(j)], T() + 0.05 * (j + 1), kFrame) << j;
    Run(1);
    EXPECT_EQ(blue->node()->position(), P(0));  // redirected at 0.45 s to platform 0
}

TEST_F(MergeAreaTest, TheRowHopsOnItsPlatformsAfterEveryCheckOfThreeOrMore) {
    Fill("RB");
    Run(1);
    MovingObject* red = area->MovingObjects[0].Get();
    MovingObject* blue = area->MovingObjects[1].Get();
    // Three rings without a triple still trigger the hop. Red keeps index 0, so it lands where it
    // started, while blue goes from platform 1 to platform 2.
    Arrive('R');  // [R, R, B]: blue moves up one
    Run(0.2 + kFrame);
    EXPECT_TRUE(blue->isJumping());
    EXPECT_TRUE(red->isJumping());  // hops on the spot
    Run(0.6);
    EXPECT_FALSE(red->isJumping());
    EXPECT_FALSE(red->isHopPending());
    EXPECT_EQ(blue->node()->position(), P(2));
}

TEST_F(MergeAreaTest, AFullRowLosesTheLevelHalfASecondAfterTheJump) {
    // With four platforms, three rings leave platform 3 as the one free place, and the fourth
    // arrival fills the row.
    KeepPlatforms(4);
    Fill("RBG");
    EXPECT_TRUE(area->GetMergeAreaActive());
    EXPECT_EQ(area->GetActiveLastTorusPoint(), P(3));
    const double t0 = engine::Time::time();
    Arrive('Y');
    EXPECT_FALSE(area->GetMergeAreaActive());
    EXPECT_EQ(area->GetActiveLastTorusPoint(), (engine::Vec3{0, -100, 0}));
    // Ends two frames before the failure is due; the four frames after it end two frames past that
    // time.
    Run(T() + 0.5 - 2 * kFrame);
    EXPECT_EQ(Count(EventTypes::LevelFail), 0u);
    Run(4 * kFrame);
    ASSERT_EQ(Count(EventTypes::LevelFail), 1u);
    EXPECT_NEAR(*FirstTime(EventTypes::LevelFail) - t0, T() + 0.5, kFrame);
    Run(2);
    EXPECT_EQ(Count(EventTypes::LevelFail), 1u);
}

TEST_F(MergeAreaTest, FillingTheLastPlatformWithATripleDoesNotLose) {
    KeepPlatforms(4);
    Fill("RRB");
    // The fourth ring would fill the row, but its triple leaves on arrival and one ring remains,
    // so no failure may follow.
    Arrive('R');
    Run(T() + 1);
    EXPECT_EQ(Count(EventTypes::LevelFail), 0u);
    EXPECT_EQ(Merge(), "B");
}

TEST_F(MergeAreaTest, EachArrivalRestartsTheFailCountdown) {
    KeepPlatforms(4);
    Fill("RBG");
    Run(0.3);
    // Time counts from the fourth ring. A countdown still running from the fill 0.3 s earlier
    // would fail the level 0.3 s too soon for the check below.
    const double last = engine::Time::time();
    Arrive('Y');
    Run(T() + 1);
    ASSERT_EQ(Count(EventTypes::LevelFail), 1u);
    EXPECT_NEAR(*FirstTime(EventTypes::LevelFail) - last, T() + 0.5, kFrame);
}

}  // namespace
}  // namespace puzzle_test
