/*
 * Checks when systems and component hooks run within a frame, by having them append their names to
 * the journal j and comparing that with the expected order. Systems are registered with a phase
 * and an order and stay installed across Engine::Reset, so the ones a test adds have to be removed
 * again. The tests clear j, step whole frames with Frames and compare, which keeps set-up noise
 * out of the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CoreTestSupport.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Installs systems for one test and removes whatever is left of them at the end: installed
// systems outlive Engine::Reset.
class FrameLoopTest : public EngineTest {
public:
    // The systems go before the base teardown because their callables capture this fixture. Some
    // may have been removed already by the test, so removing an id twice has to be harmless.
    void TearDown() override {
        for (Engine::SystemId id : installed) Engine::RemoveSystem(id);
        EngineTest::TearDown();
    }
    Engine::SystemId Install(FramePhase phase, int order, std::function<void()> run) {
        installed.push_back(Engine::AddSystem(phase, order, std::move(run)));
        return installed.back();
    }
    Engine::SystemId Note(FramePhase phase, int order, std::string name) {
        return Install(phase, order, [this, name] { j.push_back(name); });
    }
    std::vector<Engine::SystemId> installed;
};

TEST_F(FrameLoopTest, SystemsRunByPhaseThenOrderThenRegistration) {
    struct Registration {
        FramePhase phase;
        int order;  // kDefault: the two-argument overload
        const char* name;
    };
    // A marker for the table, not a real order; the loop below turns it into a call without an
    // order.
    constexpr int kDefault = 12345;
    struct Case {
        const char* name;
        std::vector<Registration> registrations;
        Journal expected;
    };
    // Orders are compared within one phase: in the last case input at 100000 still runs first, and
    // render at -100 runs last.
    const Case cases[] = {
        {"lower order first",
         {{FramePhase::Input, SystemOrder::UiPointerRouting, "route"},
          {FramePhase::Input, SystemOrder::PointerPoll, "poll"}},
         {"poll", "route"}},
        {"equal orders keep registration order",
         {{FramePhase::UI, 7, "a"}, {FramePhase::UI, 7, "b"}, {FramePhase::UI, 7, "c"}},
         {"a", "b", "c"}},
        {"the two-argument overload sits at order 0",
         {{FramePhase::Render, 1, "after"},
          {FramePhase::Render, kDefault, "default"},
          {FramePhase::Render, -1, "before"}},
         {"before", "default", "after"}},
        {"phases come before orders",
         {{FramePhase::Render, -100, "render"},
          {FramePhase::UI, SystemOrder::UiVertexRebuild, "rebuild"},
          {FramePhase::UI, SystemOrder::UiAnimation, "animate"},
          {FramePhase::UI, SystemOrder::UiLayout, "layout"},
          {FramePhase::Tweens, 500, "tweens"},
          {FramePhase::Timers, 1000, "timers"},
          {FramePhase::Input, 100000, "input"}},
         {"input", "timers", "tweens", "layout", "animate", "rebuild", "render"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Engine::SystemId> ids;
        for (const Registration& r : c.registrations) {
            auto note = [this, name = std::string(r.name)] { j.push_back(name); };
            // These ids bypass Install, so TearDown doesn't know them and the loop removes them
            // itself.
            ids.push_back(r.order == kDefault ? Engine::AddSystem(r.phase, note)
                                              : Engine::AddSystem(r.phase, r.order, note));
        }
        j.clear();
        Frames(1);
        EXPECT_EQ(j, c.expected);
        for (Engine::SystemId id : ids) Engine::RemoveSystem(id);
        j.clear();
        Frames(1);
        EXPECT_TRUE(j.empty()) << "removed systems stay removed";
    }
}

TEST_F(FrameLoopTest, UiRunsAfterDeferredDestroysAndBeforeRender) {
    struct Doomed : Component {
        Journal* j;
        explicit Doomed(Journal* journal) : j(journal) {}
        void OnLateUpdate() override { j->push_back("late"); }
        void OnDestroyed() override { j->push_back("destroyed"); }
    };
    Scene* s = LoadScene("Main");
    Doomed* doomed = s->CreateNode("N")->AddComponent<Doomed>(&j);
    Frames(1);
    Note(FramePhase::UI, SystemOrder::UiLayout, "ui");
    Note(FramePhase::Render, SystemOrder::Default, "render");
    Note(FramePhase::Tweens, SystemOrder::Default, "tweens");
    j.clear();
    // Destroy is deferred, so the component still gets its late update this frame and is destroyed
    // before the UI phase.
    Destroy(doomed);
    Frames(1);
    EXPECT_EQ(j, (Journal{"tweens", "late", "destroyed", "ui", "render"}));
}

TEST_F(FrameLoopTest, ChangesMadeDuringAPassTakeEffectAfterIt) {
    // Systems A, B and C run in this order in the input phase; one of them changes the list on
    // the first frame, before it notes its own name.
    struct Case {
        const char* name;
        char actor;
        std::function<void(FrameLoopTest&, Engine::SystemId a, Engine::SystemId b,
                           Engine::SystemId c)>
            change;
        // The journal of the frame in which the change is made, and of the one after it.
        Journal firstFrame, secondFrame;
    };
    const Case cases[] = {
        {"removing the next system skips only that one",
         'A',
         [](FrameLoopTest&, Engine::SystemId, Engine::SystemId b, Engine::SystemId) {
             // B has not had its turn yet, so it is skipped in this same pass.
             Engine::RemoveSystem(b);
         },
         {"A", "C"},
         {"A", "C"}},
        {"removing itself finishes its own run",
         'B',
         [](FrameLoopTest&, Engine::SystemId, Engine::SystemId b, Engine::SystemId) {
             // B notes its name after this call, so its callable must stay alive until it returns.
             Engine::RemoveSystem(b);
         },
         {"A", "B", "C"},
         {"A", "C"}},
        {"removing an earlier system",
         'C',
         [](FrameLoopTest&, Engine::SystemId a, Engine::SystemId, Engine::SystemId) {
             // A has already run in this pass, so its removal shows from the second frame on.
             Engine::RemoveSystem(a);
         },
         {"A", "B", "C"},
         {"B", "C"}},
        {"removing two, one of them itself",
         'B',
         [](FrameLoopTest&, Engine::SystemId a, Engine::SystemId b, Engine::SystemId c) {
             // C is still to come and is dropped at once, B finishes its run, and A has already
             // run; nothing is left for the second frame.
             Engine::RemoveSystem(c);
             Engine::RemoveSystem(b);
             Engine::RemoveSystem(a);
         },
         {"A", "B"},
         {}},
        {"an added system waits for the next pass, then takes its place",
         'B',
         [](FrameLoopTest& t, Engine::SystemId, Engine::SystemId, Engine::SystemId) {
             // Order -1 puts D ahead of A, but the pass has reached B by now, so D first runs in
             // the next frame.
             t.Note(FramePhase::Input, -1, "D");
         },
         {"A", "B", "C"},
         {"D", "A", "B", "C"}},
        {"an added system removed in the same pass never runs",
         'A',
         [](FrameLoopTest& t, Engine::SystemId, Engine::SystemId, Engine::SystemId) {
             // Order 5 comes after C, so D would still run in this pass if additions took effect
             // at once.
             Engine::RemoveSystem(t.Note(FramePhase::Input, 5, "D"));
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured by reference, because the later ids are not known until the loop below has
        // finished. The callables also refer to changed, so they must be removed before this
        // iteration ends.
        Engine::SystemId ids[3] = {};
        bool changed = false;
        for (int i = 0; i < 3; ++i) {
            const char self = static_cast<char>('A' + i);
            // The name lives in the callable, so running a freed one would be caught.
            ids[i] = Install(FramePhase::Input, i,
                             [this, &c, &ids, &changed, self, name = std::string(1, self)] {
                                 // Acts on the first frame alone; the second frame shows the
                                 // settled list.
                                 if (self == c.actor && !changed) {
                                     changed = true;
                                     c.change(*this, ids[0], ids[1], ids[2]);
                                 }
                                 j.push_back(name);
                             });
        }
        j.clear();
        Frames(1);
        EXPECT_EQ(j, c.firstFrame);
        j.clear();
        Frames(1);
        EXPECT_EQ(j, c.secondFrame);
        // Covers the ids that the change removed and those it added through Note.
        for (Engine::SystemId id : installed) Engine::RemoveSystem(id);
        installed.clear();
    }
}

TEST_F(FrameLoopTest, FixedStepsBeginOnlyAfterAComponentStarted) {
    struct Steps : Component {
        Journal* j;
        explicit Steps(Journal* journal) : j(journal) {}
        void OnStarted() override { j->push_back("started"); }
        void OnFixedUpdate() override { j->push_back("fixed"); }
        void OnUpdate() override { j->push_back("update"); }
    };
    // Comes alive during an update of the frame it is given.
    struct Spawner : Component {
        std::function<void()> spawn;
        void OnUpdate() override {
            // Empties spawn before calling it, so the component is added once however many updates
            // follow.
            if (spawn) std::exchange(spawn, nullptr)();
        }
    };
    enum class Arrival { BetweenFrames, EnabledBetweenFrames, DuringAnUpdate, ReactivatedNode };
    struct Case {
        const char* name;
        Arrival arrival;
        std::vector<Journal> frames;  // from the frame after it was set up
    };
    // Two fixed steps come before the update because the fixed step is half a frame.
    const Journal fixedFrame = {"fixed", "fixed", "update"};
    // In each case the frame that starts the component has no fixed step for it. One added during
    // an update starts a frame later, so its first journal is empty.
    const Case cases[] = {
        {"added between frames",
         Arrival::BetweenFrames,
         {{"started", "update"}, fixedFrame, fixedFrame}},
        {"disabled when added, enabled between frames",
         Arrival::EnabledBetweenFrames,
         {{"started", "update"}, fixedFrame}},
        {"added during an update",
         Arrival::DuringAnUpdate,
         {{}, {"started", "update"}, fixedFrame}},
        {"under an inactive node that is activated between frames",
         Arrival::ReactivatedNode,
         {{"started", "update"}, fixedFrame}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case on a fresh engine; Steps left over from the last one would write to the
        // same journal.
        Engine::Reset();
        Time::SetFixedDeltaTime(kFrame / 2);  // two fixed steps a frame
        Scene* s = LoadScene(std::string("Main") + std::to_string(static_cast<int>(c.arrival)));
        Node* n = s->CreateNode("N");
        switch (c.arrival) {
            case Arrival::BetweenFrames:
                n->AddComponent<Steps>(&j);
                break;
            case Arrival::EnabledBetweenFrames: {
                auto* steps = n->AddComponent<Steps>(&j);
                steps->SetEnabled(false);
                // Starting during these frames would put started before the journal is cleared,
                // and the first checked frame would lack it.
                Frames(2);
                steps->SetEnabled(true);
                break;
            }
            case Arrival::DuringAnUpdate:
                n->AddComponent<Spawner>()->spawn = [this, n] { n->AddComponent<Steps>(&j); };
                break;
            case Arrival::ReactivatedNode:
                n->SetActive(false);
                n->AddComponent<Steps>(&j);
                Frames(2);
                n->SetActive(true);
                break;
        }
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            j.clear();
            Frames(1);
            EXPECT_EQ(j, c.frames[f]);
        }
        j.clear();
    }
}

}  // namespace
}  // namespace engine::test
