// Rings: set-up from the pool, jumps, hops, shrinking, punches and the merge burst.
#include <gtest/gtest.h>

#include "PuzzleTestSupport.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/MainManager.h"
#include "game/content/Templates.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/services/PoolingManager.h"

namespace puzzle_test {
namespace {

// Drives one pooled ring through jumps, hops, shrinking, punches and its merge burst in simulated
// time. The fixture seats the ring on a pillar. A test then orders a move, lets time pass with Run
// or Frames, and compares the ring's transform, its jump and punch flags, the raised events and
// the pool's counts. Base set-up and Boot must come first, because templates and the pool are only
// usable once the manager scene stands.
class RingTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        // No level is needed here: the tests use only the manager scene and its pool, and never
        // load the level scene.
        Boot({});
        pillar = Spawn(kPillarTemplate)->GetComponent<BaseObject>();
        pillar->SetBaseObject({0, 0, 0}, 4);
        ring = Pool()->GetObjectById(PoolID::TorusObject)->GetComponent<MovingObject>();
        ring->SetObject(ObjectType::RedObject, pillar);
        // MovingObjectAdd puts the ring on the pillar and returns its slot position. Teleporting
        // there skips the jump, so each test begins with a resting ring on slot 0.
        ring->TeleportBaseObjectPosition(pillar->MovingObjectAdd(ring));
    }
    static Zavo::Managers::Pool::PoolingManager* Pool() {
        return Zavo::Managers::MainManager::Instance()->PoolingManager();
    }
    const GameFeelData& Feel() const { return assets->gameFeelData; }
    BaseObject* pillar = nullptr;
    MovingObject* ring = nullptr;
};

TEST_F(RingTest, SetObjectTakesColourMaterialAndPillar) {
    EXPECT_EQ(ring->ObjectType, ObjectType::RedObject);
    ASSERT_NE(ring->material(), nullptr);
    EXPECT_EQ(ring->material(),
              assets->objectData.GetObjectInfo(ObjectType::RedObject)->Material.get());
    ring->SetObject(ObjectType::BlueObject, pillar);
    EXPECT_EQ(ring->material()->color(),
              assets->objectData.GetObjectInfo(ObjectType::BlueObject)->Material->color());
    // Setting the ring again must not move it: the position check below still finds it on slot 0.
    ring->SetObject(ObjectType::RedObject, pillar);
    EXPECT_EQ(ring->BaseObject.Get(), pillar);
    EXPECT_EQ(ring->node()->position(), pillar->SlotPosition(0));
}

TEST_F(RingTest, AStackOfRingsSharesThePillarBasesContactShadow) {
    engine::MeshRenderer* base = pillar->node()->Find("Base")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->castShadows);
    // Both renderers cast shadows, but only the ring's is marked to merge when stacked, so the
    // base keeps its own.
    EXPECT_FALSE(base->mergeShadowWhenStacked);
    ASSERT_NE(ring->TargetMeshRenderer, nullptr);
    EXPECT_TRUE(ring->TargetMeshRenderer->castShadows);
    EXPECT_TRUE(ring->TargetMeshRenderer->mergeShadowWhenStacked);
}

TEST_F(RingTest, JumpOntoAPillarEndsOnTheSlotAndPunchesThePillar) {
    BaseObject* other = Spawn(kPillarTemplate)->GetComponent<BaseObject>();
    other->SetBaseObject({2, 0, 1}, 3);
    const engine::Vec3 slot = other->MovingObjectAdd(ring);
    ring->MoveToBaseObject(slot);
    // The move takes only a position, so the test changes the ring's pillar itself. This has to
    // happen before landing, since the landing punch is expected on the new pillar.
    ring->BaseObject = other;
    EXPECT_TRUE(ring->isPunching());
    Run(Feel().JumpToBaseObjectMoveData.Time * 0.5);
    EXPECT_GT(ring->node()->position().y, slot.y);  // on the arc
    // Two extra frames leave room for the landing. A much longer wait could miss the pillar's
    // punch, which is seen only while its scale is off rest.
    Run(Feel().JumpToBaseObjectMoveData.Time * 0.5 + 2 * kFrame);
    EXPECT_EQ(ring->node()->position(), slot);
    EXPECT_NE(other->node()->localScale(), (engine::Vec3{1, 1, 1}));  // landing punch
}

TEST_F(RingTest, AKilledJumpLeavesTheRingMidAirAndTheNextStartsThere) {
    ring->MoveToBaseObject({3, 0, 0});
    Run(Feel().JumpToBaseObjectMoveData.Time * 0.5);
    const engine::Vec3 midAir = ring->node()->position();
    ring->MoveToBaseObject({-3, 0, 0});
    // The new jump neither finishes the old one nor returns to the slot. After one more frame the
    // ring must still be closer to the mid-air point than the slot is.
    EXPECT_EQ(ring->node()->position(), midAir);
    Frames(1);
    EXPECT_LT(engine::Distance(ring->node()->position(), midAir),
              engine::Distance(pillar->SlotPosition(0), midAir));
    Run(1);
    EXPECT_EQ(ring->node()->position(), (engine::Vec3{-3, 0, 0}));
}

TEST_F(RingTest, APunchDuringAPunchIsIgnored) {
    PunchData punch;
    punch.Time = 0.5f;
    ring->PunchAnim(punch);
    Run(0.3);
    ring->PunchAnim(punch);  // ignored: the first is not restarted
    // The check falls at 0.55 s: the first punch ended at 0.5 s, while one restarted at 0.3 s
    // would run until 0.8 s.
    Run(0.25);
    EXPECT_FALSE(ring->isPunching());
    ring->PunchAnim(punch);
    EXPECT_TRUE(ring->isPunching());
}

TEST_F(RingTest, IntoTheMergeAreaShrinksAfterAQuarterSecondAndPunchesThePlatform) {
    auto* platform = Spawn(kMergePlatformTemplate)->GetComponent<MergePlatform>();
    platform->node()->SetPosition({0, 0, -3});
    ring->MergeAreaMove(platform->node()->position(), platform);
    Run(0.25);
    EXPECT_EQ(ring->node()->localScale(), (engine::Vec3{1, 1, 1}));
    // The ring is still full size at 0.25 s, and by 0.5 s plus a frame it has both shrunk and
    // arrived.
    Run(0.25 + kFrame);
    const float s = Feel().MovingObjectMergeScale;
    EXPECT_EQ(ring->node()->localScale(), (engine::Vec3{s, s, s}));
    EXPECT_EQ(ring->node()->position(), platform->node()->position());
    // The platform's punch starts on arrival, at T, so by now it has run for about 0.5 - T. It is
    // either still going or shorter than that.
    EXPECT_TRUE(platform->isPunching() || Feel().MergePlatformPlacementPunchData.Time < 0.5f - T());
    EXPECT_EQ(ring->BaseObject.Get(), pillar);  // still the pillar it came from
}

TEST_F(RingTest, ALaterHopWithinTheWaitReplacesTheEarlierOne) {
    ring->MoveToMergePlacementPosition({1, 0, -3}, 0);
    Run(0.1);
    ring->MoveToMergePlacementPosition({2, 0, -3}, 0);
    Run(0.15);  // the first would have left at 0.2 s
    EXPECT_FALSE(ring->isJumping());
    EXPECT_EQ(ring->node()->position(), pillar->SlotPosition(0));
    // The second hop was ordered at 0.1 s and waits 0.2 s, so it leaves at 0.3 s. The checks at
    // 0.25 s prove that the first hop is gone.
    Run(0.05 + kFrame);
    EXPECT_TRUE(ring->isJumping());
    Run(1);
    EXPECT_EQ(ring->node()->position(), (engine::Vec3{2, 0, -3}));
}

TEST_F(RingTest, MergeBurstsReportsAndReturnsToThePool) {
    // Counted after the fixture took its ring, so the ring's return shows as one more than this.
    const size_t ringsIdle = Pool()->QueueCount(PoolID::TorusObject);
    const size_t effectsIdle = Pool()->QueueCount(PoolID::MergeExplosion);
    const double start = engine::Time::time();
    ring->Merge(0.2f);
    ring->Merge(0.5f);  // replaces the first
    Run(0.3);
    EXPECT_EQ(Count(EventTypes::MergeMovingObject), 0u);
    Run(0.2 + kFrame);
    EXPECT_EQ(Count(EventTypes::MergeMovingObject), 1u);
    EXPECT_NEAR(*FirstTime(EventTypes::MergeMovingObject) - start, 0.5, 1e-4);
    EXPECT_FALSE(ring->node()->activeSelf());
    EXPECT_EQ(Pool()->QueueCount(PoolID::TorusObject), ringsIdle + 1);
    EXPECT_EQ(Pool()->QueueCount(PoolID::MergeExplosion), effectsIdle - 1);
    // The burst is tinted with the ring's colour and starts at the ring.
    const engine::Color red =
        assets->objectData.GetObjectInfo(ObjectType::RedObject)->Material->color();
    Frames(1);
    const engine::ParticleSystem* burst = nullptr;
    // The effect is looked up by tint among all live particle systems, as the test holds no
    // pointer to it.
    for (const engine::ParticleSystem* p : engine::ParticleSystem::live())
        if (p->isPlaying() && p->endColor.r == red.r && p->endColor.b == red.b) burst = p;
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->node()->parent()->position(), pillar->SlotPosition(0));
    Run(1);  // the effect ends and goes home by itself
    EXPECT_EQ(Pool()->QueueCount(PoolID::MergeExplosion), effectsIdle);
}

TEST_F(RingTest, ARingDeactivatedWithAMergePendingNeverBursts) {
    ring->Merge(0.2f);
    ring->MoveToMergePlacementPosition({1, 0, 0}, 0);
    // Deactivating has to drop the pending merge and the pending hop alike.
    ring->node()->SetActive(false);
    Run(0.5);
    EXPECT_EQ(Count(EventTypes::MergeMovingObject), 0u);
    ring->node()->SetActive(true);
    // A second wait after reactivation would catch a delay that was merely paused and then
    // resumed.
    Run(0.5);
    EXPECT_EQ(Count(EventTypes::MergeMovingObject), 0u);
    EXPECT_FALSE(ring->isJumping());
}

TEST_F(RingTest, AReusedRingStartsAtFullScaleWithNothingRunning) {
    auto* platform = Spawn(kMergePlatformTemplate)->GetComponent<MergePlatform>();
    ring->MergeAreaMove({0, 0, -3}, platform);
    // The shrink begins at 0.25 s, so at 0.4 s the ring is reused in the middle of it.
    Run(0.4);
    ring->SetObject(ObjectType::BlueObject, pillar);
    EXPECT_EQ(ring->node()->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_FALSE(ring->isJumping());
    EXPECT_FALSE(ring->isPunching());
    const engine::Vec3 where = ring->node()->position();
    // More time passes to show that no leftover movement or shrink touches the ring after the
    // reset.
    Run(0.5);
    EXPECT_EQ(ring->node()->localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(ring->node()->position(), where);
}

}  // namespace
}  // namespace puzzle_test
