/*
 * Checks when coroutines started on a component take their steps and what ends them. A test starts
 * a routine, advances the engine by a number of frames, and then looks at what the routine wrote
 * through pointers to the test's own variables. Those variables must therefore outlive any step
 * that may still run.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Routine.h"

namespace engine::test {
namespace {

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = LoadScene("Main")->CreateNode("Host");
        owner = host->AddComponent<Component>();
    }
    Node* host = nullptr;
    Component* owner = nullptr;
};

// Records before it waits, so starting it gives one entry and each later step one more. It has no
// end of its own and runs until something stops it.
Routine CountFrames(std::vector<uint64_t>* frames) {
    for (;;) {
        frames->push_back(Time::frameCount());
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOncePerFrame) {
    std::vector<uint64_t> frames;
    RoutineHandle h = owner->StartRoutine(CountFrames(&frames));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(h.IsRunning());
    Frames(3);
    ASSERT_EQ(frames.size(), 4u);
    // Consecutive frame numbers show that no frame was skipped and none ran two steps.
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[3], frames[0] + 3);
}

// Notes the unscaled time whichever clock it waited on, so that scaled and real waits can be
// compared on one time line.
Routine WaitThenMark(double seconds, bool realtime, double* firedAt) {
    if (realtime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    *firedAt = Time::unscaledTime();
}

// A frame lasts a sixtieth of a second here, so 0.2 s takes 12 frames. At time scale 2 the scaled
// clock covers 0.2 s in 6 frames; at scale 0 it stands still, and only the realtime wait ends.
TEST_F(RoutineTest, SecondWaitsResumeOnTheExactFrame) {
    struct Case {
        double seconds;
        float timeScale;
        bool realtime;
        int framesUntilFire;  // -1: never within 60 frames
    };
    const Case cases[] = {
        {0.2, 1, false, 12}, {0.5, 1, false, 30}, {0.2, 0, false, -1}, {0.2, 0, true, 12}, {0.2, 2, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << "s scale " << c.timeScale << " real " << c.realtime);
        Time::SetTimeScale(c.timeScale);
        // A negative value means the routine has not fired yet.
        double firedAt = -1;
        const double start = Time::unscaledTime();
        RoutineHandle h = owner->StartRoutine(WaitThenMark(c.seconds, c.realtime, &firedAt));
        int frames = 0;
        while (firedAt < 0 && frames < 60) {
            Frames(1);
            ++frames;
        }
        if (c.framesUntilFire < 0) {
            EXPECT_LT(firedAt, 0);
            // The routine is still waiting and holds a pointer to firedAt, which ends with this
            // pass of the loop. Left running, it could write there once the time scale is back at
            // 1.
            h.Stop();
        } else {
            EXPECT_EQ(frames, c.framesUntilFire);
            EXPECT_NEAR(firedAt - start, c.framesUntilFire * double(kFrame), 1e-6);
        }
        Time::SetTimeScale(1);
    }
}

Routine WaitForFlag(bool* flag, bool* done) {
    // The lambda copies the pointer, not the flag, so each check sees the current value.
    co_await WaitUntil([flag] { return *flag; });
    *done = true;
}

TEST_F(RoutineTest, ConditionWaitsUntilTrue) {
    bool flag = false, done = false;
    owner->StartRoutine(WaitForFlag(&flag, &done));
    Frames(3);
    EXPECT_FALSE(done);
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGood) {
    std::vector<uint64_t> frames;
    RoutineHandle h = owner->StartRoutine(CountFrames(&frames));
    Frames(1);
    host->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    host->SetActive(true);
    Frames(3);
    // One entry comes from the start and one from the single frame before deactivation; activating
    // the node again does not resume the routine.
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(RoutineTest, StopByHandleAndDestroyOwner) {
    std::vector<uint64_t> a, b;
    RoutineHandle ha = owner->StartRoutine(CountFrames(&a));
    RoutineHandle hb = owner->StartRoutine(CountFrames(&b));
    owner->StopRoutine(ha);
    EXPECT_FALSE(ha.IsRunning());
    Frames(2);
    EXPECT_EQ(a.size(), 1u);
    // One entry from the start plus two frames; stopping the first routine leaves its sibling on
    // the same component running.
    EXPECT_EQ(b.size(), 3u);
    Destroy(host);
    Frames(2);
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_EQ(b.size(), 4u) << "ran in the frame of the destroy, not after";
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

// Counts one step at the start and one in the next frame. Deactivation does not cut off the code
// being run, but the routine is not resumed from the wait that follows, so the third count is not
// reached.
Routine DeactivateSelf(Node* node, int* steps) {
    ++*steps;
    co_await NextFrame();
    ++*steps;
    node->SetActive(false);  // stops this very routine while it runs
    co_await NextFrame();
    ++*steps;
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnNode) {
    int steps = 0;
    RoutineHandle h = owner->StartRoutine(DeactivateSelf(host, &steps));
    Frames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StartOnInactiveComponentIsRefused) {
    host->SetActive(false);
    std::vector<uint64_t> frames;
    RoutineHandle h = owner->StartRoutine(CountFrames(&frames));
    EXPECT_FALSE(h.IsRunning());
    // Refusal comes before the first step, so not even the part that normally runs inside the
    // start call is executed.
    EXPECT_TRUE(frames.empty());
}

}  // namespace
}  // namespace engine::test
