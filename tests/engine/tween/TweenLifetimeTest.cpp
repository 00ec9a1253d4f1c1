/*
 * Checks tweens whose surroundings change under them: targets destroyed, pool slots reused, null
 * targets, and callbacks that start or kill tweens during a step. The first tests step TweenSystem
 * through the shared fixture. The later ones install it in Engine and advance whole frames with
 * Engine::Step, so the frame count, the time scale and scene loading take part. A handle carries
 * an index and a generation, and the generation tells an old handle from the next user of its
 * slot.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    // The make function receives both possible targets and uses the one its kind needs, so a
    // single loop can destroy both whichever is in use.
    struct Case {
        const char* name;
        std::function<Tween(Node*, FakeGroup*)> make;
    } cases[] = {
        {"Move",
         [](Node* n, FakeGroup*) {
             return Tween::Move(n, {5, 5, 5}, 1);
         }},
        {"Jump",
         [](Node* n, FakeGroup*) {
             return Tween::Jump(n, {5, 0, 0}, 2, 1, 1);
         }},
        {"PunchScale",
         [](Node* n, FakeGroup*) {
             return Tween::PunchScale(n, {1, 1, 1}, 1);
         }},
        {"Fade", [](Node*, FakeGroup* g) { return Tween::Fade(g, 0, 1); }},
        {"Linked value",
         [](Node*, FakeGroup* g) {
             // A value tween knows no target of its own. The link ends it together with the group,
             // and without it the setter would write through a dangling pointer.
             return Tween::Value(0, 1, 1, [g](float v) { g->SetAlpha(v); }).SetLink(g);
         }},
    };
    for (const Case& c : cases) {
        for (bool killAfter : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (killAfter ? ", killed completing afterwards" : ""));
            Node* target = scene.CreateNode("Target");
            auto group = std::make_unique<FakeGroup>();
            int updates = 0, completions = 0;
            Tween t = c.make(target, group.get()).OnUpdate([&] { ++updates; }).OnComplete([&] {
                ++completions;
            });
            Run(0.25f);
            const int updatesBefore = updates;
            Engine::DestroyImmediate(target);
            group.reset();
            // Completing normally writes the end state and reports it. With the target gone it
            // must do neither, so both counters stay as they were.
            if (killAfter) t.Kill(true);
            Run(1);
            EXPECT_FALSE(t.IsActive());
            EXPECT_EQ(updates, updatesBefore);
            EXPECT_EQ(completions, 0);
        }
    }
    EXPECT_EQ(TweenSystem::activeCount(), 0u);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenEnds) {
    // A default handle refers to no tween, so asking it or killing it must do nothing.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);

    Tween old = Tween::Scale(node, {2, 2, 2}, 0.1f);
    Run(0.1f);
    ASSERT_FALSE(old.IsActive());
    // The pool hands the slot to the next tween; the old handle must not reach it.
    int completions = 0;
    Tween next = Tween::Scale(node, {3, 3, 3}, 0.5f).OnComplete([&] { ++completions; });
    EXPECT_EQ(next.index(), old.index());
    EXPECT_NE(next.generation(), old.generation());
    // These calls go through the old handle and must not touch the slot's new tween. If the delay
    // of 5 got through, the new tween would not be finished after 0.5 s, and a replaced callback
    // would fail the test.
    old.SetDelay(5).SetEase(Ease::InBack).SetTimeMode(TimeMode::Unscaled).OnComplete([] {
        FAIL();
    });
    old.Kill(true);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(old.Duration(), 0);
    Run(0.5f);
    EXPECT_EQ(node->localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, MissingTargetsAreReportedAndGiveEmptyHandles) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_FALSE(Tween::Move(nullptr, {}, 1).IsActive());
    EXPECT_FALSE(Tween::Fade(static_cast<FakeGroup*>(nullptr), 0, 1).IsActive());
    ASSERT_EQ(errors.size(), 2u);
    // The message has to name the function that was called, so the mistake can be found from the
    // log.
    EXPECT_NE(errors[0].find("Tween::Move"), std::string::npos);
    EXPECT_NE(errors[1].find("Tween::Fade"), std::string::npos);
    EXPECT_EQ(TweenSystem::activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    // A chain: the second starts in the first's completion and counts its time from there.
    int done = 0;
    Tween::Scale(node, {2, 2, 2}, 0.5f).OnComplete([&] {
        Tween::Scale(node, {3, 3, 3}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
        // Making the second tween leaves the scale alone, so the first one's end state still
        // stands.
        EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2}));
    });
    Run(0.5f);
    EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2}));
    TweenSystem::Update(kFrame, kFrame);
    // One frame of a 0.5 s tween gives 2 + (1 / 60) / 0.5, about 2.033. A larger value would mean
    // the new tween had also been given time from the step that created it.
    EXPECT_NEAR(node->localScale().x, 2 + kFrame / 0.5f, 1e-4f);
    Run(0.5f - kFrame);
    EXPECT_EQ(done, 1);

    // One tween completing another mid-step, and one killing itself.
    Node* other = scene.CreateNode("Other");
    int otherDone = 0, selfUpdates = 0;
    Tween victim = Tween::LocalMove(other, {1, 0, 0}, 5).OnComplete([&] { ++otherDone; });
    Tween self;
    self = Tween::Value(0, 1, 5, [](float) {}).OnUpdate([&] {
        ++selfUpdates;
        // Completes another tween from within a step, then ends the tween whose callback is
        // running. Both take effect at once, so each counter below stops at 1.
        victim.Kill(true);
        self.Kill();
    });
    int finishes = 0, finisherUpdates = 0;
    Tween finisher;
    finisher = Tween::Scale(scene.CreateNode("Third"), {2, 2, 2}, 5)
                   .OnUpdate([&] {
                       ++finisherUpdates;
                       finisher.Kill(true);  // asks again from the end-state update: ignored
                   })
                   .OnComplete([&] { ++finishes; });
    Run(0.1f);
    // One update comes from the ordinary step and one from the end state written by Kill. The kill
    // asked for during the second is ignored, or the two would call each other without end.
    EXPECT_EQ(finisherUpdates, 2);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(other->localPosition(), (Vec3{1, 0, 0}));
    // All three tweens were made to last 5 s, so after 0.1 s an empty system means the kills ended
    // them.
    EXPECT_EQ(TweenSystem::activeCount(), 0u);
}

// In the frame loop: installed once, stepping once per frame, counting from the frame it was made.
class TweenFrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        TweenSystem::Install();
        // The second call must not add another stepping hook. If it did, tweens would run at
        // double speed and the 12-frame count below would fail.
        TweenSystem::Install();
        TweenSystem::Clear();
    }
    void TearDown() override {
        TweenSystem::Clear();
        // The time scale is global, so a test that stopped it would otherwise freeze game time for
        // those after it.
        Time::SetTimeScale(1);
        Engine::Reset();
    }
};

struct StartsATween : Component {
    // Zero means no tween has been made yet, which only works when the frame count is above zero
    // at the first update. The test asserts that.
    uint64_t madeOn = 0, doneOn = 0;
    void OnUpdate() override {
        if (madeOn) return;
        madeOn = Time::frameCount();
        // The callback writes into this component, so the component must stay alive until the
        // tween completes.
        Tween::Scale(node(), {2, 2, 2}, 0.2f).OnComplete([this] { doneOn = Time::frameCount(); });
    }
};

TEST_F(TweenFrameLoopTest, TimeCountsFromTheFrameTheTweenWasMade) {
    StartsATween* starter = nullptr;
    SceneManager::Register("TweenLoop", "TweenLoop", [&](Scene& s) {
        starter = s.CreateNode("Starter")->AddComponent<StartsATween>();
    });
    SceneManager::LoadScene("TweenLoop", LoadSceneMode::Single);
    Engine::Step(kFrame);
    for (int i = 0; i < 20; ++i) Engine::Step(kFrame);
    ASSERT_NE(starter->madeOn, 0u);
    // 0.2 s is 12 frames of 1/60 s. Ending on madeOn + 12 shows that the frame that made the tween
    // takes nothing off its duration.
    EXPECT_EQ(starter->doneOn, starter->madeOn + 12);
}

TEST_F(TweenFrameLoopTest, GameTimeTweensStandStillAtTimeScaleZero) {
    Scene scene("Loose", "Loose", 0);
    Node* a = scene.CreateNode("A");
    Node* b = scene.CreateNode("B");
    Tween game = Tween::Scale(a, {2, 2, 2}, 1);
    Tween ui = Tween::Scale(b, {2, 2, 2}, 1).SetTimeMode(TimeMode::Unscaled);
    Time::SetTimeScale(0);
    // Stops one frame short of the full second, so the next step shows that the unscaled tween
    // ends on exactly the 60th frame.
    for (int i = 0; i < 59; ++i) Engine::Step(kFrame);
    EXPECT_TRUE(ui.IsActive());
    Engine::Step(kFrame);
    EXPECT_FALSE(ui.IsActive());
    EXPECT_EQ(b->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(a->localScale(), (Vec3{1, 1, 1}));
    Time::SetTimeScale(1);
    // The game tween gets its whole second only now, since the 60 frames at scale 0 gave it no
    // time.
    for (int i = 0; i < 60; ++i) Engine::Step(kFrame);
    EXPECT_FALSE(game.IsActive());
    EXPECT_EQ(a->localScale(), (Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace engine::test
