/*
 * Follows pooled nodes through their whole cycle: filled at start, taken, moved, given back and
 * reused. Queues work first in, first out, and many checks lean on that order to know which node
 * comes next. A node can return by an explicit call, by its own deactivation or by the reset at
 * the end of a level, and the tests combine these to show that it is queued once. The cases around
 * them cover missing rows, unknown templates, destroyed nodes and quitting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PoolTestSupport.h"
#include "engine/core/Engine.h"
#include "game/events/EventRunner.h"

namespace services_test {
namespace {

using Zavo::Managers::Events::EventRunner;

TEST_F(PoolTest, FillsQueuesThenGrowsOneInstancePerTakeFromAnEmptyQueue) {
    StartPool(Table(2, 0, 0));
    ASSERT_EQ(pool->QueueCount(PoolID::TorusObject), 2u);
    // Positions 0 and 1 are noted first, because the takes below must hand out these same nodes in
    // this order.
    engine::Node* first = pool->Queue(PoolID::TorusObject)->At(0);
    engine::Node* second = pool->Queue(PoolID::TorusObject)->At(1);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), root);
    EXPECT_EQ(first->GetComponent<PoolElement>()->PoolId(), PoolID::TorusObject);
    EXPECT_TRUE(first->GetComponent<PoolElement>()->GoBackOnDisable());

    engine::Node* a = pool->GetObjectById(PoolID::TorusObject);
    engine::Node* b = pool->GetObjectById(PoolID::TorusObject);
    // The third take finds the queue empty, so the pool makes a new node. It is placed and
    // activated like a reused one.
    engine::Node* c = pool->GetObjectById(PoolID::TorusObject, engine::Vec3{1, 2, 3});
    EXPECT_EQ(a, first);
    EXPECT_EQ(b, second);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, first);
    EXPECT_NE(c, second);
    EXPECT_EQ(c->parent(), root);
    EXPECT_TRUE(c->activeInHierarchy());
    EXPECT_EQ(c->position().y, 2);
    EXPECT_EQ(pool->QueueCount(PoolID::TorusObject), 0u);  // a grown instance joins when returned

    // Two filled at start plus one grown makes three: the pool keeps the extra node for later.
    for (engine::Node* n : {a, b, c}) n->GetComponent<PoolElement>()->Deactivator();
    EXPECT_EQ(pool->QueueCount(PoolID::TorusObject), 3u);
}

TEST_F(PoolTest, TakeFormsPlaceRotateAndScale) {
    StartPool(Table(1, 0, 0));
    engine::Node* anchor = levelNode->CreateChild("Anchor");
    anchor->SetPosition({4, 5, 6});
    anchor->SetEulerAngles({0, 90, 0});

    // Taking with an anchor copies its position and rotation, not its scale, and does not make the
    // ring its child.
    engine::Node* ring = pool->GetObjectById(PoolID::TorusObject, anchor);
    EXPECT_NEAR(ring->position().x, 4, 1e-5);
    EXPECT_NEAR(ring->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(ring->localScale().x, 1);
    // The row has goBackOnDisable set, so deactivating is enough to return the ring. With only one
    // in the pool, the next take gets the same node.
    ring->SetActive(false);

    const engine::Quat turn = engine::Quat::Euler({0, 0, 30});
    ring = pool->GetObjectById(PoolID::TorusObject, {1, 1, 1}, turn, {2, 2, 2});
    EXPECT_NEAR(ring->eulerAngles().z, 30, 1e-3);
    EXPECT_EQ(ring->localScale().y, 2);
    ring->SetActive(false);

    // The plain take puts position and rotation back to zero, while the scale of 2 from the
    // previous use survives. A caller that needs a certain scale has to pass it.
    ring = pool->GetObjectById(PoolID::TorusObject);
    EXPECT_EQ(ring->position().x, 0);
    EXPECT_NEAR(ring->eulerAngles().z, 0, 1e-3);
    EXPECT_EQ(ring->localScale().y, 2);  // scale is left as it was
}

TEST_F(PoolTest, ParticleFormsPlayTheEffect) {
    StartPool(Table(0, 0, 2));
    // With a null last argument the effect stays under the pool root.
    engine::Node* fx = pool->GetParticleById(PoolID::MergeExplosion, {1, 2, 3}, {0.4f, 0.4f, 0.4f},
                                             {-90, 0, 0}, nullptr);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetComponent<TestEffect>()->plays, 1);
    EXPECT_EQ(fx->localScale().x, 0.4f);
    EXPECT_NEAR(fx->eulerAngles().x, 270, 1e-3);  // -90, read back in 0..360
    EXPECT_EQ(fx->parent(), root);

    engine::Node* holder = levelNode->CreateChild("Holder");
    holder->SetPosition({10, 0, 0});
    engine::Node* info = holder->CreateChild("Info");
    // The effect is attached to the parent of the node passed in, so it becomes a sibling of Info
    // under Holder. The first effect is still out, so this is the second instance, and its own
    // play count starts from zero.
    fx = pool->GetParticleById(PoolID::MergeExplosion, {1, 2, 3}, {1, 1, 1}, info);
    EXPECT_EQ(fx->parent(), holder);
    EXPECT_NEAR(fx->position().x, 1, 1e-5);  // world position kept
    EXPECT_EQ(fx->GetComponent<TestEffect>()->plays, 1);
}

TEST_F(PoolTest, AnEffectWithoutPlayerIsReportedOnce) {
    StartPool(Table(2, 0, 0));
    LogLines log;
    // Each pass returns its node, so three takes run over two rings. One error in total shows that
    // the report is not repeated per call or per node. The node is still handed out although it
    // has nothing to play.
    for (int i = 0; i < 3; ++i)
        pool->GetParticleById(PoolID::TorusObject, {0, 0, 0}, {1, 1, 1}, nullptr)->SetActive(false);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("no particle effect"), std::string::npos);
}

TEST_F(PoolTest, MovesAwayFromTheRootAreReportedAndUndoneAtLevelEnd) {
    StartPool(Table(2, 1, 0));
    engine::Node* pillar = pool->GetObjectById(PoolID::BaseObject);
    engine::Node* ring = pool->GetObjectById(PoolID::TorusObject);
    // Both rings were queued and one is out, so the remaining one is at the front.
    engine::Node* idle = pool->Queue(PoolID::TorusObject)->At(0);
    pillar->SetParent(levelNode, true);
    ring->SetParent(pillar, true);
    ring->SetParent(root, true);  // moves home are not reported
    ring->SetParent(pillar, true);
    // Pillar to level, ring to pillar and ring to pillar again make three entries. The list
    // records moves, not distinct nodes, so the ring appears at index 1 and again at index 2.
    ASSERT_EQ(pool->ParentsChangedPoolObjects().size(), 3u);
    EXPECT_EQ(pool->ParentsChangedPoolObjects()[1].Get(), ring->GetComponent<PoolElement>());

    // Restart and finish must both clean up alike. The ring hangs under the pillar, so the reset
    // has to bring home a node nested in another moved one.
    for (auto raise : {&EventRunner::LevelRestart, &EventRunner::LevelFinish}) {
        raise();
        EXPECT_EQ(ring->parent(), root);
        EXPECT_EQ(pillar->parent(), root);
        EXPECT_FALSE(ring->activeSelf());
        EXPECT_FALSE(pillar->activeSelf());
        EXPECT_TRUE(pool->ParentsChangedPoolObjects().empty());
        // The ring that came back plus the idle one. The ring is listed twice among the moves but
        // is queued once.
        EXPECT_EQ(pool->QueueCount(PoolID::TorusObject), 2u);  // the idle one is not queued again
        EXPECT_EQ(pool->QueueCount(PoolID::BaseObject), 1u);
        // The idle ring never left the queue, so it keeps the front and the returned one waits
        // behind it.
        EXPECT_EQ(pool->Queue(PoolID::TorusObject)->At(0), idle);

        // The next level takes them again.
        pillar = pool->GetObjectById(PoolID::BaseObject);
        pillar->SetParent(levelNode, true);
        // The roles swap here: this take gets the formerly idle ring, and the one just returned
        // becomes the idle one for the second round.
        ring = pool->GetObjectById(PoolID::TorusObject);
        ring->SetParent(pillar, true);
        idle = pool->Queue(PoolID::TorusObject)->At(0);
    }
}

TEST_F(PoolTest, ResetDeactivatesButDoesNotQueueElementsThatStayOut) {
    StartPool(Table(1, 0, 0, /*goBack=*/false));
    engine::Node* ring = pool->GetObjectById(PoolID::TorusObject);
    // This ring never left the pool root, yet the reset still switches it off. The parent list is
    // therefore not the only thing that decides what is reset.
    EventRunner::LevelRestart();
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_EQ(pool->QueueCount(PoolID::TorusObject), 0u);
    // An explicit return ignores goBackOnDisable, which only governs what deactivation does.
    pool->GoBackToPool(ring);
    EXPECT_EQ(pool->QueueCount(PoolID::TorusObject), 1u);
}

TEST_F(PoolTest, AnIdentifierWithoutRowGivesNoNodeAndAnEmptyQueue) {
    auto table = Table(1, 1, 0);
    // Keeps rows 0 to 3, so TorusObject is the last identifier with a row.
    table->poolObjects.resize(4);  // no BaseObject or MergeExplosion row
    StartPool(table);
    EXPECT_FALSE(pool->HasQueue(PoolID::MergeExplosion));
    // Asking for an identifier without a row creates its empty queue as a side effect, which is
    // why HasQueue changes from false to true.
    EXPECT_EQ(pool->GetObjectById(PoolID::MergeExplosion), nullptr);
    EXPECT_TRUE(pool->HasQueue(PoolID::MergeExplosion));
    EXPECT_EQ(pool->QueueCount(PoolID::MergeExplosion), 0u);
}

TEST_F(PoolTest, AnUnregisteredTemplateIsOneErrorNamingIt) {
    auto table = Table(3, 0, 0);
    table->poolObjects[3].objectTemplate.name = "NoSuchRing";
    // Has to exist before StartPool, because the missing template is noticed while the pool fills.
    LogLines log;
    StartPool(table);
    // The row asks for three rings, but the failure is reported once for the row and not once per
    // instance.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("'NoSuchRing'"), std::string::npos) << log.errors[0];
    EXPECT_EQ(pool->QueueCount(PoolID::TorusObject), 0u);
}

TEST_F(PoolTest, QuittingDeactivationDoesNotQueue) {
    StartPool(Table(2, 0, 0));
    engine::Node* a = pool->GetObjectById(PoolID::TorusObject);
    engine::Node* b = pool->GetObjectById(PoolID::TorusObject);
    b->SetActive(false);  // idle at the quit signal: never hears it
    // The queue holds only b at this point, so this take hands b out again and both rings are out
    // when Quit runs.
    pool->GetObjectById(PoolID::TorusObject)->SetActive(true);
    engine::Engine::Quit();
    EXPECT_TRUE(a->GetComponent<PoolElement>()->IsApplicationQuitting());
    a->SetActive(false);
    b->SetActive(false);
    // Deactivation normally queues a ring of this table; after the quit signal neither may go
    // back.
    EXPECT_EQ(pool->QueueCount(PoolID::TorusObject), 0u);
}

// Every way back, combined with the element's own deactivation hook, queues a node once.
TEST_F(PoolTest, ANodeIsNeverTwiceInItsQueue) {
    struct Case {
        const char* name;
        // Performs one way of returning the node. The checks after it are the same for every case.
        std::function<void(PoolingManager&, engine::Node*)> giveBack;
    };
    const std::vector<Case> cases = {
        {"GoBackToPool(node) then deactivate",
         [](PoolingManager& p, engine::Node* n) {
             p.GoBackToPool(n);
             n->SetActive(false);
         }},
        {"GoBackToPool(id, node)",
         [](PoolingManager& p, engine::Node* n) { p.GoBackToPool(PoolID::TorusObject, n); }},
        {"deactivate then GoBackToPool(id, node)",
         [](PoolingManager& p, engine::Node* n) {
             n->SetActive(false);
             p.GoBackToPool(PoolID::TorusObject, n);
         }},
        {"element GoBackToPool twice, then deactivate",
         [](PoolingManager&, engine::Node* n) {
             // Two explicit returns followed by the deactivation hook give three chances to queue
             // the node.
             n->GetComponent<PoolElement>()->GoBackToPool();
             n->GetComponent<PoolElement>()->GoBackToPool();
             n->SetActive(false);
         }},
        {"deactivate, then GoBackToPool(node)",
         [](PoolingManager& p, engine::Node* n) {
             n->SetActive(false);
             p.GoBackToPool(n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture object serves the whole test, so it is torn down and set up by hand to give
        // each case a new hub and a pool of exactly one ring.
        TearDown();
        SetUp();
        StartPool(Table(1, 0, 0));
        engine::Node* ring = pool->GetObjectById(PoolID::TorusObject);
        // Moves the ring away from the root, so that each way back starts from a node that was
        // reparented.
        ring->SetParent(levelNode, true);
        c.giveBack(*pool, ring);
        EXPECT_EQ(pool->QueueCount(PoolID::TorusObject), 1u);
        EXPECT_EQ(pool->GetObjectById(PoolID::TorusObject), ring);
        // If the ring had been queued twice, this take would return it again while it is still in
        // use.
        engine::Node* next = pool->GetObjectById(PoolID::TorusObject);
        EXPECT_NE(next, ring);  // grown: the queue did not hand the same node out twice
        EXPECT_FALSE(ring->GetComponent<PoolElement>()->IsQueued());
    }
}

TEST_F(PoolTest, ADestroyedIdleNodeIsSkipped) {
    StartPool(Table(2, 0, 0));
    // The front node is the one destroyed, so the next take has to step over its dead entry to
    // reach the survivor.
    engine::Node* doomed = pool->Queue(PoolID::TorusObject)->At(0);
    engine::Node* survivor = pool->Queue(PoolID::TorusObject)->At(1);
    engine::Engine::DestroyImmediate(doomed);
    EXPECT_EQ(pool->GetObjectById(PoolID::TorusObject), survivor);
}

}  // namespace
}  // namespace services_test
