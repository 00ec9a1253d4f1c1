/*
 * Steps the engine by hand at 60 frames per second and checks on which frames timer callbacks run,
 * how often, and when a timer stops being active. Most tests go through Engine::Step, so that
 * scenes, component updates and the time scale take part. Others call TimerSystem::Update directly
 * to give a single step a chosen length. Timers and engine state are shared by the whole process,
 * so the fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/timer/Timer.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Has no behaviour of its own; it is there for timers to be bound to.
struct Owner : Component {};

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        TimerSystem::Install();
        TimerSystem::Install();  // twice: still one step per frame
        TimerSystem::Clear();
    }
    void TearDown() override {
        // Timers left over hold references to locals of the finished test, so they must be gone
        // before anything steps the system again.
        TimerSystem::Clear();
        Time::SetTimeScale(1);
        Engine::Reset();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }

    // A loaded scene with a parent node holding a node with an Owner component.
    Owner* LoadOwner() {
        // parent and owner are filled in when this callback builds the scene. Each load makes new
        // nodes and overwrites both pointers, so copies from an earlier load must not be kept.
        SceneManager::Register("Timers", "Timers", [this](Scene& s) {
            parent = s.CreateNode("Parent");
            owner = parent->CreateChild("Owner")->AddComponent<Owner>();
        });
        SceneManager::LoadScene("Timers", LoadSceneMode::Single);
        Frames(1);
        return owner;
    }

public:  // read by the table of cut-offs
    Node* parent = nullptr;
    Owner* owner = nullptr;
};

TEST_F(TimerTest, OneShotFiresOnItsExactFrame) {
    struct Case {
        double seconds;
        // Frames expected at 1/60 s each: 0.2 s is 12. 0.2f is slightly more than 0.2 as a double
        // but must land on the same frame, and a delay of 0 waits for the next step.
        uint64_t frames;
    } cases[] = {{0.2, 12}, {0.2f, 12}, {0.05, 3}, {0.25, 15}, {1.0, 60}, {1.0 / 60, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const uint64_t start = Time::frameCount();
        uint64_t firedOn = 0;
        int fired = 0;
        Timer t = Timer::After(c.seconds, [&] {
            firedOn = Time::frameCount();
            ++fired;
        });
        // Runs past the longest case, 60 frames, so that a one-shot firing twice would be seen.
        Frames(70);
        EXPECT_EQ(firedOn, start + c.frames);
        EXPECT_EQ(fired, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

struct StartsATimer : Component {
    uint64_t madeOn = 0, firedOn = 0, chainedOn = 0;
    void OnUpdate() override {
        // Zero stands for "not started yet", which keeps this to one timer; the test checks that
        // madeOn has left zero.
        if (madeOn) return;
        madeOn = Time::frameCount();
        Timer::After(0.2, [this] {
            firedOn = Time::frameCount();
            Timer::After(0.1, [this] { chainedOn = Time::frameCount(); });
        }).BindTo(this);
    }
};

TEST_F(TimerTest, TimeCountsFromTheFrameTheTimerWasMade) {
    StartsATimer* starter = nullptr;
    SceneManager::Register("Starter", "Starter", [&](Scene& s) {
        starter = s.CreateNode("Starter")->AddComponent<StartsATimer>();
    });
    SceneManager::LoadScene("Starter", LoadSceneMode::Single);
    Frames(30);
    ASSERT_NE(starter->madeOn, 0u);
    // A timer made during frame N fires on N + 12, so the frame it was made in does not count
    // towards its 0.2 s. The same holds for the 0.1 s timer made inside the callback, which takes
    // 6 more.
    EXPECT_EQ(starter->firedOn, starter->madeOn + 12);
    EXPECT_EQ(starter->chainedOn, starter->firedOn + 6);
}

TEST_F(TimerTest, IntervalStopsAtItsTickLimit) {
    std::vector<uint64_t> ticks;
    const uint64_t start = Time::frameCount();
    Timer t = Timer::Interval(
        0.05, [&] { ticks.push_back(Time::frameCount() - start); }, 10);
    // A tick falls on every third frame, so after 29 frames nine have fired and the timer is still
    // active. The tenth, on frame 30, ends it.
    Frames(29);
    EXPECT_TRUE(t.IsActive());
    Frames(31);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TimerSystem::activeCount(), 0u);
}

TEST_F(TimerTest, UnlimitedIntervalKeepsItsSchedule) {
    int ticks = 0;
    uint64_t last = 0;
    const uint64_t start = Time::frameCount();
    Timer t = Timer::Interval(0.05, [&] {
        ++ticks;
        last = Time::frameCount() - start;
    });
    Frames(6000);
    // 6000 frames at 3 per tick make 2000 ticks, the last exactly on frame 6000. Rounding in the
    // frame length must not add up to a lost or late tick.
    EXPECT_EQ(ticks, 2000);
    EXPECT_EQ(last, 6000u);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TimerTest, LongFrameFiresEveryTickItCovered) {
    struct Case {
        float frame;
        int limit;
        int expected;
    } cases[] = {
        {0.2f, Timer::kUnlimited, 4},
        {0.2f, 3, 3},
        {10.0f, Timer::kUnlimited, Timer::kMaxCatchUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        int ticks = 0;
        Timer t = Timer::Interval(
            0.05, [&] { ++ticks; }, c.limit);
        TimerSystem::Update(c.frame, c.frame);
        EXPECT_EQ(ticks, c.expected);
        if (c.frame > 1) {
            // After the cap the schedule starts again from now.
            TimerSystem::Update(0.04f, 0.04f);
            EXPECT_EQ(ticks, c.expected);
            TimerSystem::Update(0.01f, 0.01f);
            EXPECT_EQ(ticks, c.expected + 1);
        }
        // The callback refers to this pass's ticks, so an unlimited timer has to end before the
        // next pass updates the system.
        t.Dispose();
    }
}

TEST_F(TimerTest, EveryFrameFiresOncePerFrameUntilDisposed) {
    int calls = 0;
    Timer t = Timer::EveryFrame([&] { ++calls; });
    Frames(5);
    EXPECT_EQ(calls, 5);
    t.Dispose();
    Frames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TimerTest, GameTimeTimersWaitAtTimeScaleZeroAndUnscaledOnesDoNot) {
    int game = 0, real = 0;
    // The returned handle is dropped at once and the timer still runs: a handle refers to a timer
    // but does not keep it alive.
    Timer::After(0.5, [&] { ++game; });
    Timer::After(0.5, [&] { ++real; }).SetTimeMode(TimeMode::Unscaled);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // No game time passed during the 60 frames at scale 0, so the full 0.5 s, 30 frames, is still
    // to come.
    Frames(30);
    EXPECT_EQ(game, 1);
}

TEST_F(TimerTest, BoundTimersAreDroppedWhenTheOwnerStopsBeingLive) {
    using Cut = std::function<void(TimerTest&)>;
    using Restore = std::function<void(TimerTest&)>;
    struct Way {
        const char* name;
        Cut cut;
        Restore restore;
    } ways[] = {
        {"node deactivated", [](TimerTest& t) { t.owner->node()->SetActive(false); },
         [](TimerTest& t) { t.owner->node()->SetActive(true); }},
        {"parent deactivated", [](TimerTest& t) { t.parent->SetActive(false); },
         [](TimerTest& t) { t.parent->SetActive(true); }},
        {"component disabled", [](TimerTest& t) { t.owner->SetEnabled(false); },
         [](TimerTest& t) { t.owner->SetEnabled(true); }},
        {"node destroyed", [](TimerTest& t) { Engine::DestroyImmediate(t.owner->node()); }, {}},
    };
    using Make = std::function<Timer(std::function<void()>)>;
    struct Kind {
        const char* name;
        Make make;
    } kinds[] = {
        {"one-shot", [](std::function<void()> f) { return Timer::After(0.2, std::move(f)); }},
        {"interval", [](std::function<void()> f) { return Timer::Interval(0.2, std::move(f)); }},
        {"every frame", [](std::function<void()> f) { return Timer::EveryFrame(std::move(f)); }},
    };
    for (const Way& way : ways) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
            // Loaded again for each pair, since the previous cut may have destroyed the node.
            LoadOwner();
            int fired = 0;
            Timer t = kind.make([&] { ++fired; }).BindTo(owner);
            Frames(5);
            // After 5 frames the 0.2 s timers have not fired and the every-frame one has, so the
            // comparison is with this count and not with zero.
            const int before = fired;
            way.cut(*this);
            Frames(1);
            // The owner is live again for the next 30 frames, more than the 12 a 0.2 s timer
            // needs, so a timer that had only been paused would fire. A destroyed node cannot be
            // brought back and has no restore.
            if (way.restore) way.restore(*this);
            Frames(30);
            EXPECT_EQ(fired, before);
            EXPECT_FALSE(t.IsActive());
        }
    }
}

TEST_F(TimerTest, BindingToAnOwnerThatIsNotLiveDropsTheTimer) {
    LoadOwner();
    owner->SetEnabled(false);
    int fired = 0;
    // The decision falls in BindTo: the owner is enabled again before any frame runs, yet the
    // timer stays dropped. A null owner counts as not live.
    Timer a = Timer::After(0.1, [&] { ++fired; }).BindTo(owner);
    Timer b = Timer::EveryFrame([&] { ++fired; }).BindTo(nullptr);
    owner->SetEnabled(true);
    Frames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(a.IsActive() || b.IsActive());
}

TEST_F(TimerTest, ActionThatDeactivatesItsOwnerStopsTheRestOfItsTicks) {
    LoadOwner();
    int ticks = 0;
    Timer t = Timer::Interval(0.05, [&] {
                  // The owner has to be checked between the ticks of one update, not just at its
                  // start, or the ticks still due would run after this.
                  if (++ticks == 2) owner->node()->SetActive(false);
              }).BindTo(owner);
    TimerSystem::Update(1, 1);  // would cover 20 ticks
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TimerTest, DisposeIsSafeAtAnyTime) {
    int fired = 0;
    Timer pending = Timer::After(0.1, [&] { ++fired; });
    pending.Dispose();
    // Declared before it is assigned so that the callback can capture it and dispose of the timer
    // while that timer is firing.
    Timer self;
    self = Timer::Interval(0.05, [&] {
        ++fired;
        self.Dispose();
    });
    Frames(30);
    EXPECT_EQ(fired, 1);
    self.Dispose();  // after it ended
    Timer().Dispose();

    // A stale handle must not reach the timer that now uses its slot.
    Timer next = Timer::After(0.1, [&] { ++fired; });
    EXPECT_TRUE(next.IsActive());
    pending.Dispose();
    self.Dispose();
    Frames(6);
    // One tick from self and one from next; pending was disposed of before it could fire.
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(TimerSystem::activeCount(), 0u);
}

TEST_F(TimerTest, TimersMadeWhileTimersFireJoinFromTheNextStep) {
    int inner = 0;
    // The outer timer fires in the first update and adds another while the system is going through
    // its timers. The new one must wait for the second update.
    Timer::After(0, [&] { Timer::EveryFrame([&] { ++inner; }); });
    TimerSystem::Update(kFrame, kFrame);
    EXPECT_EQ(inner, 0);
    TimerSystem::Update(kFrame, kFrame);
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace engine
