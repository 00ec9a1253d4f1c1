// Pillars: capacity and drawn height, ring slots, the stack, punches.
#include <gtest/gtest.h>

#include "PuzzleTestSupport.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "game/content/Templates.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/MovingObject.h"

namespace puzzle_test {
namespace {

// Works on a single pillar outside any stage. Boot gets no levels and LoadLevel is not called, so
// nothing but the test changes the pillar's stack.
class PillarTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Boot({});
        pillar = Spawn(kPillarTemplate)->GetComponent<BaseObject>();
        ASSERT_NE(pillar, nullptr);
    }
    // The ring knows its colour and pillar but is not on the stack yet; MovingObjectAdd puts it
    // there, as the slot checks below rely on.
    MovingObject* Ring(ObjectType colour) {
        auto* ring = Spawn(kRingTemplate)->GetComponent<MovingObject>();
        ring->SetObject(colour, pillar);
        return ring;
    }
    // Each activeSelf() adds 1 or 0. The segments must exist by name up to kSegments - 1, because
    // the result of Find is used unchecked.
    int ShownSegments() const {
        int shown = 0;
        for (int i = 0; i < PillarShape::kSegments; ++i)
            shown += pillar->node()->Find("Body/Segment" + std::to_string(i))->activeSelf();
        return shown;
    }
    BaseObject* pillar = nullptr;
};

TEST_F(PillarTest, CapacityIsCappedBySegmentsAndDrawnToMatch) {
    struct Case {
        int asked, limit;
    };
    // One pillar goes through the cases in turn, so the final 0 must also hide segments that the
    // capped case before it had shown.
    for (Case c : {Case{3, 3}, Case{PillarShape::kSegments, PillarShape::kSegments},
                   Case{PillarShape::kSegments + 5, PillarShape::kSegments}, Case{0, 0}}) {
        pillar->SetBaseObject({1, 0, 2}, c.asked);
        EXPECT_EQ(pillar->PillorLimit, c.limit) << c.asked;
        EXPECT_EQ(ShownSegments(), c.limit) << c.asked;
        // The cap sits on top of the last shown segment. For limit 3 that is the start height plus
        // three steps, with a collider 0.34 x 3 = 1.02 high.
        const float top = PillarShape::kSegmentStart + PillarShape::kSegmentStep * c.limit;
        EXPECT_FLOAT_EQ(pillar->node()->Find("Body/Cap")->localPosition().y, top) << c.asked;
        EXPECT_FLOAT_EQ(pillar->collider()->height, 0.34f * c.limit) << c.asked;
        EXPECT_EQ(pillar->node()->position(), (engine::Vec3{1, 0, 2}));
    }
    // Limit 0 counts as full even when empty.
    EXPECT_TRUE(pillar->FullCheck());
}

TEST_F(PillarTest, StackSlotsAndTopColour) {
    pillar->SetBaseObject({0, 0, 0}, 2);
    EXPECT_EQ(pillar->LastObjectType(), ObjectType::None);
    EXPECT_EQ(pillar->GetMovingObject(), nullptr);
    EXPECT_EQ(pillar->GetNewPlacementTorusPosition(),
              (engine::Vec3{0, PillarShape::kSlotStart, 0}));

    MovingObject* red = Ring(ObjectType::RedObject);
    MovingObject* blue = Ring(ObjectType::BlueObject);
    EXPECT_EQ(pillar->MovingObjectAdd(red), pillar->SlotPosition(0));
    EXPECT_EQ(pillar->MovingObjectAdd(blue), pillar->SlotPosition(1));
    EXPECT_EQ(pillar->LastObjectType(), ObjectType::BlueObject);
    EXPECT_TRUE(pillar->FullCheck());

    // Over-filling (only stage building does it) stacks one slot higher; the pillar stays full.
    MovingObject* extra = Ring(ObjectType::GreenObject);
    EXPECT_EQ(pillar->MovingObjectAdd(extra), pillar->SlotPosition(2));
    // GetMovingObject takes the top ring off. The count goes from 3 to 2, still full at limit 2;
    // taking blue leaves 1, and red is on top again.
    EXPECT_EQ(pillar->GetMovingObject(), extra);
    EXPECT_TRUE(pillar->FullCheck());
    EXPECT_EQ(pillar->GetMovingObject(), blue);
    EXPECT_FALSE(pillar->FullCheck());
    EXPECT_EQ(pillar->LastObjectType(), ObjectType::RedObject);

    // Slots follow the pillar when its row moves.
    pillar->node()->SetPosition({5, 0, 1});
    // Red alone is left, so the next free place is slot 1: one step above the start height, at the
    // pillar's new x and z.
    EXPECT_EQ(pillar->GetNewPlacementTorusPosition(),
              (engine::Vec3{5, PillarShape::kSlotStart + PillarShape::kSlotStep, 1}));

    // A new set-up forgets what the pooled pillar held.
    pillar->SetBaseObject({0, 0, 0}, 3);
    EXPECT_EQ(pillar->ringCount(), 0);
}

// Punches work on the current scale, so one begun in the middle of another could leave the pillar
// at a wrong size. The test requires a return to scale 1 before the second starts.
TEST_F(PillarTest, ASecondPunchCompletesTheFirstAndStartsFromRest) {
    pillar->SetBaseObject({0, 0, 0}, 3);
    PunchData punch;
    punch.Punch = {0.5f, 0.5f, 0.5f};
    punch.Time = 0.5f;
    pillar->PunchAnim(punch, 0);
    Run(0.1);
    EXPECT_NE(pillar->node()->localScale(), (engine::Vec3{1, 1, 1}));
    pillar->PunchAnim(punch, 0.2f);
    // The first punch is completed at once; the second waits for its delay.
    EXPECT_EQ(pillar->node()->localScale(), (engine::Vec3{1, 1, 1}));
    // 0.15 s is still inside the 0.2 s delay. The next run reaches 0.35 s, which is 0.15 s into
    // the second punch, and the last run outlasts its 0.5 s.
    Run(0.15);
    EXPECT_EQ(pillar->node()->localScale(), (engine::Vec3{1, 1, 1}));
    Run(0.2);
    EXPECT_NE(pillar->node()->localScale(), (engine::Vec3{1, 1, 1}));
    Run(1);
    EXPECT_EQ(pillar->node()->localScale(), (engine::Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace puzzle_test
