/*
 * Plays child tweens on a Sequence timeline and checks their values, the order of their callbacks
 * and the number of tweens left. Most children come from the fixture's Linear helper, which writes
 * progress into a, b or c and adds a name to the shared log on completion, so the log records the
 * order in which things ended. Time moves through Run, or through one direct TweenSystem::Update
 * where a single long step matters.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

class SequenceTest : public TweenTest {
protected:
    // The value equals the elapsed fraction, so a 0.5 s child reads 0.5 after 0.25 s. The name is
    // kept as a bare pointer until completion and must live that long, as the string literals
    // passed here do. The callbacks also refer to the fixture, so it has to outlive the tween's
    // last step.
    Tween Linear(float& value, float duration, const char* name) {
        return Tween::Value(0, 1, duration, [&value](float v) { value = v; })
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { log.push_back(name); });
    }
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendPlaysInTurnAndJoinPlaysAlongside) {
    Sequence s = Sequence::Create();
    // Join starts c together with b, the child appended last, at 0.5 s. It ends at 0.75 s, before
    // b, so the duration stays 1.
    s.Append(Linear(a, 0.5f, "a")).Append(Linear(b, 0.5f, "b")).Join(Linear(c, 0.25f, "c"));
    s.OnComplete([&] { log.push_back("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    struct Check {
        float until;
        float a, b, c;
    } checks[] = {
        {0.25f, 0.5f, 0, 0}, {0.5f, 1, 0, 0}, {0.6f, 1, 0.2f, 0.4f},
        {0.75f, 1, 0.5f, 1}, {1.0f, 1, 1, 1},
    };
    float now = 0;
    for (const Check& k : checks) {
        SCOPED_TRACE(k.until);
        // Run takes a span while the table holds times from the start, hence the difference.
        Run(k.until - now);
        now = k.until;
        EXPECT_NEAR(a, k.a, 1e-4f);
        EXPECT_NEAR(b, k.b, 1e-4f);
        EXPECT_NEAR(c, k.c, 1e-4f);
    }
    // c comes before b because it ends at 0.75 s, and the sequence reports only after its last
    // child.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b", "sequence"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(TweenSystem::activeCount(), 0u);
}

TEST_F(SequenceTest, IntervalsInsertsCallbacksAndChildDelaysShiftTheTimeline) {
    // The timeline is a from 0 to 0.25, a gap up to the callback at 0.5, then b, whose delay holds
    // it until 0.75 and which ends at 1. Insert puts c at 0.1 to 0.2 without moving what was
    // appended.
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 0.25f, "a"))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("call"); })
        .Append(Linear(b, 0.25f, "b").SetDelay(0.25f))
        .Insert(0.1f, Linear(c, 0.1f, "c"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Run(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
    Run(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "call"}));
    EXPECT_NEAR(b, 0, 1e-4f);  // its own delay held it until 0.75
    Run(0.1f);
    // At 0.85 s b has run 0.1 s of its 0.25 s.
    EXPECT_NEAR(b, 0.4f, 1e-4f);
    Run(0.15f);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "call", "b"}));
}

TEST_F(SequenceTest, KillCompletingEndsEveryChildInOrder) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        // Both passes share the fixture's values and log, so what the first pass left must go.
        a = b = c = 0;
        log.clear();
        Sequence s = Sequence::Create();
        s.Append(Linear(a, 0.5f, "a")).Append(Linear(b, 0.5f, "b")).Join(Linear(c, 0.5f, "c"));
        s.OnComplete([&] { log.push_back("sequence"); });
        Run(0.25f);
        // At 0.25 s only a has started. Completing must still carry b and c to their ends, in the
        // order they were added.
        s.Kill(complete);
        Run(1);
        if (complete) {
            EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "sequence"}));
            EXPECT_EQ(a + b + c, 3);
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_NEAR(a, 0.5f, 1e-4f);
            EXPECT_EQ(b + c, 0);
        }
        EXPECT_EQ(TweenSystem::activeCount(), 0u);
    }
}

TEST_F(SequenceTest, RunsOnItsOwnClock) {
    // A show animation: fade joined by a scale, on unscaled time while game time is stopped.
    FakeGroup group;
    group.a = 0;
    node->SetLocalScale({});
    Sequence s = Sequence::Create();
    s.Append(Tween::Fade(&group, 1, 0.25f))
        .Join(Tween::Scale(node, {1, 1, 1}, 0.25f).SetEase(Ease::OutBack));
    // Set on the sequence alone: the children follow its clock although their own mode was never
    // changed.
    s.SetTimeMode(TimeMode::Unscaled);
    Run(0.25f, /*gameTimeStopped=*/true);
    EXPECT_EQ(group.a, 1);
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChildrenOnOneTargetHandOverEvenInOneLongStep) {
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMove(node, {1, 0, 0}, 0.2f))
        .Append(Tween::LocalMove(node, {1, 2, 0}, 0.2f).SetEase(Ease::Linear));
    // The first move uses 0.2 s of this step and the second gets the remaining 0.1 s, half its
    // length, so y is 1. Had the second read its start when it was built, x would be 0.5.
    TweenSystem::Update(0.3f, 0.3f);
    ExpectVecNear(node->localPosition(), {1, 1, 0});  // the second started from the first's end
    TweenSystem::Update(0.3f, 0.3f);
    EXPECT_EQ(node->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RefusesTweensThatEndedOrBelongElsewhere) {
    std::vector<std::string> warnings;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Tween ended = Tween::Value(0, 1, 0, [](float) {});
    TweenSystem::Update(kFrame, kFrame);
    Tween shared = Tween::Value(0, 1, 1, [&](float v) { a = v; });
    Sequence first = Sequence::Create();
    first.Append(shared);
    Sequence second = Sequence::Create();
    // Three refusals with one warning for each: a tween that is over, one that already belongs to
    // first, and the sequence itself. The chain goes on after a refusal and the timeline stays
    // empty.
    second.Append(ended).Append(shared).Append(second);
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_FLOAT_EQ(second.Duration(), 0);
    Run(1);
    EXPECT_EQ(a, 1);  // still played by the first sequence
}

TEST_F(SequenceTest, KillingAChildLeavesTheRestRunning) {
    Tween middle = Linear(b, 0.5f, "b");
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 0.5f, "a")).Append(middle).Append(Linear(c, 0.5f, "c"));
    Run(0.25f);
    middle.Kill();
    // Brings the total to 1.5 s, the length of the three children laid end to end.
    Run(1.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
}  // namespace engine::test
