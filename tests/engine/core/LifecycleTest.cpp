/*
 * Checks the order in which nodes and components come alive, run, are disabled and are destroyed,
 * and how the node tree handles reparenting and lookups. Recorder components append name:hook to
 * the fixture's journal j, which the tests clear and compare between steps. Activation hooks run
 * inside the call that causes them, while started and the update hooks wait for the next frame, so
 * several checks need no frame step.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, NestedActivationRunsParentsFirstAndExitsInReverse) {

    Node* root = nullptr;
    LoadScene("Main", [&](Scene& s) {
        root = s.CreateNode("Root");
        root->SetActive(false);
        root->AddComponent<Recorder>("A", &j);
        Node* child = root->CreateChild("Child");
        child->AddComponent<Recorder>("B", &j);
        child->CreateChild("Grandchild")->AddComponent<Recorder>("C", &j);
        // Added after the child's component, yet A2 comes before B: a node's own components go
        // before those of its children.
        root->AddComponent<Recorder>("A2", &j);
    });
    EXPECT_TRUE(j.empty()) << "nothing runs below an inactive node";

    root->SetActive(true);
    EXPECT_EQ(j, (Journal{"A:created", "A:enabled", "A2:created", "A2:enabled", "B:created", "B:enabled",
                          "C:created", "C:enabled"}));
    j.clear();
    Frames(1);
    // Each hook makes a full pass over the tree before the next begins, so C has started before A
    // first updates.
    EXPECT_EQ(j, (Journal{"A:started", "A2:started", "B:started", "C:started", "A:update", "A2:update",
                          "B:update", "C:update", "A:late", "A2:late", "B:late", "C:late"}));
    j.clear();
    // Shutting down undoes activation in reverse, children before parents and later components
    // before earlier ones.
    root->SetActive(false);
    EXPECT_EQ(j, (Journal{"C:disabled", "B:disabled", "A2:disabled", "A:disabled"}));
    j.clear();
    root->SetActive(true);
    EXPECT_EQ(j, (Journal{"A:enabled", "A2:enabled", "B:enabled", "C:enabled"})) << "created and started once";
}

TEST_F(LifecycleTest, SceneContentComesAliveAfterItsBuilderFinished) {

    // Components added by a builder wait until it returns, so their created hook can count on the
    // whole scene being built.
    LoadScene("Main", [&](Scene& s) {
        s.CreateNode("First")->AddComponent<Recorder>("A", &j);
        j.push_back("builder-end");
    });
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[0], "builder-end");
    EXPECT_EQ(j[1], "A:created");
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNeitherEnabledNorUpdated) {

    Scene* s = LoadScene("Main");
    Node* n = s->CreateNode("N");
    // On an active node the component would be enabled as it is added, before SetEnabled(false)
    // could stop it.
    n->SetActive(false);
    auto* r = n->AddComponent<Recorder>("R", &j);
    r->SetEnabled(false);
    n->SetActive(true);
    Frames(2);
    EXPECT_EQ(j, (Journal{"R:created"}));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(j, (Journal{"R:created", "R:enabled", "R:started", "R:update", "R:late"}));
}

TEST_F(LifecycleTest, DeferredDestroyRunsHooksAtEndOfFrameThenReferencesReadEmpty) {

    Scene* s = LoadScene("Main");
    Node* n = s->CreateNode("N");
    Ref<Recorder> r = n->AddComponent<Recorder>("R", &j);
    Ref<Node> child = n->CreateChild("Child");
    Frames(1);
    j.clear();

    // Queues the node, taking its child with it. The component still gets one last update and late
    // update before its disabled and destroyed hooks.
    Destroy(n);
    EXPECT_TRUE(r) << "still alive until the end of the frame";
    EXPECT_TRUE(j.empty());
    Frames(1);
    EXPECT_FALSE(r);
    EXPECT_FALSE(child);
    EXPECT_EQ(j, (Journal{"R:update", "R:late", "R:disabled", "R:destroyed"}));
    EXPECT_EQ(s->rootCount(), 0u);
}

TEST_F(LifecycleTest, ImmediateDestroyOfOneComponentKeepsTheNode) {

    Scene* s = LoadScene("Main");
    Node* n = s->CreateNode("N");
    Ref<Recorder> a = n->AddComponent<Recorder>("A", &j);
    n->AddComponent<Recorder>("B", &j);
    j.clear();
    // Works within the call and without a frame: A was enabled but never started, and still gets
    // disabled before destroyed.
    Engine::DestroyImmediate(a.Get());
    EXPECT_FALSE(a);
    EXPECT_EQ(j, (Journal{"A:disabled", "A:destroyed"}));
    EXPECT_EQ(n->componentCount(), 1u);
    EXPECT_EQ(n->GetComponent<Recorder>(), n->component(0));
}

TEST_F(LifecycleTest, FramePhasesRunInOrder) {

    struct Phases : Component {
        Journal* j;
        explicit Phases(Journal* journal) : j(journal) {}
        void OnFixedUpdate() override { j->push_back("fixed"); }
        void OnUpdate() override { j->push_back("update"); }
        void OnLateUpdate() override { j->push_back("late"); }
    };
    Scene* s = LoadScene("Main");
    s->CreateNode("N")->AddComponent<Phases>(&j);
    Frames(1);  // start
    std::vector<Engine::SystemId> systems;
    // Listed out of order, so the result comes from the phases and not from registration.
    for (auto [phase, name] : {std::pair{FramePhase::Render, "render"}, {FramePhase::Tweens, "tweens"},
                               {FramePhase::UI, "ui"}, {FramePhase::Input, "input"},
                               {FramePhase::Timers, "timers"}}) {
        systems.push_back(Engine::AddSystem(phase, [this, name = std::string(name)] { j.push_back(name); }));
    }
    Time::SetFixedDeltaTime(kFrame);
    j.clear();
    Frames(1);
    for (Engine::SystemId id : systems) Engine::RemoveSystem(id);
    EXPECT_EQ(j, (Journal{"input", "fixed", "update", "timers", "tweens", "late", "ui", "render"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPlacementAndReports) {

    Scene* s = LoadScene("Main");
    Node* a = s->CreateNode("A");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 2});
    a->SetLocalEulerAngles({0, 90, 0});
    Node* n = s->CreateNode("N");
    n->SetLocalPosition({1, 2, 3});
    n->AddComponent<Recorder>("N", &j);
    j.clear();

    // Keeping the world placement means recomputing the local one: under a scale of 2 the local
    // scale becomes 0.5, so lossyScale stays 1.
    n->SetParent(a, true);
    EXPECT_EQ(j, (Journal{"N:parent"}));
    EXPECT_NEAR(Distance(n->position(), {1, 2, 3}), 0, 1e-4);
    EXPECT_NEAR(n->lossyScale().x, 1, 1e-5);

    // Back at the top level the local position is (1,2,3) again, which the next call then keeps
    // under a.
    n->SetParent(nullptr, true);
    n->SetParent(a, false);
    EXPECT_NEAR(Distance(n->localPosition(), {1, 2, 3}), 0, 1e-4);
    // Local (1,2,3) scaled by 2 and turned 90 degrees about up: x -> -z.
    EXPECT_NEAR(Distance(n->position(), {10 + 6, 4, -2}), 0, 1e-4);

    a->SetParent(n);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentDisables) {

    Scene* s = LoadScene("Main");
    Node* off = s->CreateNode("Off");
    off->SetActive(false);
    Node* n = s->CreateNode("N");
    n->AddComponent<Recorder>("N", &j);
    j.clear();
    // The node's own flag stays on; it is inactive because of its parent, and the disabling is
    // reported before the parent change.
    n->SetParent(off);
    EXPECT_FALSE(n->activeInHierarchy());
    EXPECT_TRUE(n->activeSelf());
    EXPECT_EQ(j, (Journal{"N:disabled", "N:parent"}));
}

struct Marker : Component {
    int id;
    explicit Marker(int i) : id(i) {}
};

TEST_F(LifecycleTest, ComponentLookupFollowsSceneOrder) {
    Scene* s = LoadScene("Main");
    Node* root = s->CreateNode("Root");
    root->AddComponent<Marker>(1);
    Node* a = root->CreateChild("A");
    a->AddComponent<Marker>(2);
    a->CreateChild("A1")->AddComponent<Marker>(3);
    Node* b = root->CreateChild("B");
    b->AddComponent<Marker>(4);
    b->SetActive(false);
    b->CreateChild("B1")->AddComponent<Marker>(5);
    root->CreateChild("C")->AddComponent<Marker>(6);

    auto ids = [&](bool includeInactive) {
        std::vector<Marker*> found;
        root->GetComponentsInChildren(found, includeInactive);
        std::vector<int> out;
        for (auto* m : found) out.push_back(m->id);
        return out;
    };
    // Depth first: A's subtree with 2 and 3 comes before B's and C's.
    EXPECT_EQ(ids(false), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(ids(true), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The search starts at the node itself, which is inactive here; with inactive ones included it
    // returns B's own marker.
    EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Marker>(true)->id, 4);
    // Starts at A1 itself and finds 3 before reaching 2 on A.
    EXPECT_EQ(root->Find("A/A1")->GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(root->Find("B/B1")->name(), "B1");
    EXPECT_EQ(root->Find("B/Missing"), nullptr);

    // Across scenes: the first active match in load order.
    Scene* second = LoadScene("Second");
    second->CreateNode("X")->AddComponent<Marker>(7);
    // With root off nothing in Main is active, so the search goes on to the scene loaded after it.
    root->SetActive(false);
    ASSERT_NE(SceneManager::FindComponent<Marker>(), nullptr);
    EXPECT_EQ(SceneManager::FindComponent<Marker>()->id, 7);
    root->SetActive(true);
    EXPECT_EQ(SceneManager::FindComponent<Marker>()->id, 1);
}

}  // namespace
}  // namespace engine::test
