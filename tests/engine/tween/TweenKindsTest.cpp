/*
 * Drives each kind of tween on scene nodes, or on fakes for the interface targets, and compares
 * the target at chosen times and at the exact end. The tests build a tween, let time pass with Run
 * or with single Update calls, then read the target back. They also fix when a start value is
 * read, what killing leaves behind, and how PunchWave and JumpArc shape punches and jumps. A Run
 * of one second makes 60 steps, which the expected update counts depend on.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/TweenShapes.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine::test {
namespace {

// Every kind moves linearly under Linear, is halfway at half time and lands exactly on its end.
TEST_F(TweenTest, EveryKindReachesItsEndExactly) {
    Node* parent = scene.CreateNode("Parent");
    // The offset separates world from local coordinates: Move starts at world x = 10 and is
    // halfway to 14.2 at 12.1, while LocalMove starts at 0.
    parent->SetLocalPosition({10, 0, 0});
    Node* child = parent->CreateChild("Child");
    FakeGroup group;
    FakeImage image;
    FakeRect rect;
    float value = 2;
    // The make function is called only when its row runs, after the child has been reset. The read
    // function packs scalars into x, so one comparison serves all kinds.
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<Vec3()> read;
        Vec3 mid, end;
    } cases[] = {
        {"Move",
         [&] {
             return Tween::Move(child, {14.2f, 2, 0}, 1);
         },
         [&] { return child->position(); },
         {12.1f, 1, 0},
         {14.2f, 2, 0}},
        {"LocalMove",
         [&] {
             return Tween::LocalMove(child, {0.3f, -2, 4}, 1);
         },
         [&] { return child->localPosition(); },
         {0.15f, -1, 2},
         {0.3f, -2, 4}},
        {"Scale",
         [&] {
             // From the unit scale the halfway values are (1 + 3) / 2 = 2 and (1 + 0.1) / 2 =
             // 0.55.
             return Tween::Scale(child, {3, 0.1f, 1}, 1);
         },
         [&] { return child->localScale(); },
         {2, 0.55f, 1},
         {3, 0.1f, 1}},
        {"Fade",
         [&] { return Tween::Fade(&group, 0, 1); },
         [&] {
             return Vec3{group.a, 0, 0};
         },
         {0.5f, 0, 0},
         {0, 0, 0}},
        {"Fill",
         [&] { return Tween::Fill(&image, 0.7f, 1); },
         [&] {
             return Vec3{image.fill, 0, 0};
         },
         {0.35f, 0, 0},
         {0.7f, 0, 0}},
        {"AnchorPos",
         [&] {
             return Tween::AnchorPos(&rect, Vec2{-40, 90.5f}, 1);
         },
         [&] {
             return Vec3{rect.pos.x, rect.pos.y, 0};
         },
         {-20, 45.25f, 0},
         {-40, 90.5f, 0}},
        {"Float",
         [&] { return Tween::Float([&] { return value; }, [&](float v) { value = v; }, 0.1f, 1); },
         [&] {
             return Vec3{value, 0, 0};
         },
         {1.05f, 0, 0},
         {0.1f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Move and LocalMove share this child. Without the reset LocalMove would begin at (4.2, 2,
        // 0), where Move left it, and its halfway value would be wrong.
        child->SetLocalPosition({});
        int completions = 0;
        Tween t = c.make().SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Run(0.5f);
        ExpectVecNear(c.read(), c.mid);
        EXPECT_TRUE(t.IsActive());
        Run(0.5f);
        if (std::string(c.name) == "Move")
            ExpectVecNear(c.read(), c.end, 1e-5f);  // through the parent's matrix
        else
            EXPECT_EQ(c.read(), c.end);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(TweenSystem::activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Tween::LocalMove(node, {4, 0, 0}, 1);
    Run(0.5f);
    // OutQuad reaches 0.75 at half time, so x is 3, where a linear tween would be at 2.
    EXPECT_NEAR(node->localPosition().x, 4 * 0.75f, 1e-4f);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndKillWithoutStopsWhereItIs) {
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete ? "complete" : "stop");
        node->SetLocalPosition({});
        node->SetLocalScale({1, 1, 1});
        float value = 0;
        int completions = 0, updates = 0;
        // Gives the three tweens the same ease and one shared completion counter, so completing
        // all of them must count exactly 3.
        auto counted = [&](Tween t) {
            return t.SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        };
        Tween move = counted(Tween::LocalMove(node, {2, 0, 0}, 1));
        Tween punch = counted(Tween::PunchScale(node, {1, 1, 1}, 1, 3, 1));
        Tween number = counted(Tween::Value(0, 10, 1, [&](float v) { value = v; })).OnUpdate([&] {
            ++updates;
        });
        Run(0.25f);
        const Vec3 midPosition = node->localPosition();
        const Vec3 midScale = node->localScale();
        const float midValue = value;
        const int updatesBefore = updates;
        // With vibrato 3, 0.25 s is 3 / (4 * 3) of the punch, the bottom of its first swing back.
        // Were the scale at rest here, the stop case could not be told from the completing one.
        ASSERT_NE(midScale, (Vec3{1, 1, 1}));

        move.Kill(complete);
        punch.Kill(complete);
        number.Kill(complete);
        EXPECT_FALSE(move.IsActive() || punch.IsActive() || number.IsActive());
        // Lets more time pass, so a tween that went on stepping after its kill would show in the
        // values and counters below.
        Run(0.5f);
        if (complete) {
            EXPECT_EQ(node->localPosition(), (Vec3{2, 0, 0}));
            EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
            EXPECT_EQ(value, 10);
            EXPECT_EQ(completions, 3);
            EXPECT_EQ(updates, updatesBefore + 1);  // the end state is an update too
        } else {
            EXPECT_EQ(node->localPosition(), midPosition);
            EXPECT_EQ(node->localScale(), midScale);
            EXPECT_EQ(value, midValue);
            EXPECT_EQ(completions, 0);
            EXPECT_EQ(updates, updatesBefore);
        }
    }
}

TEST_F(TweenTest, KillCompletingBeforeTheDelayEndsStillLandsOnTheEnd) {
    node->SetLocalScale({2, 2, 2});
    int completions = 0;
    Tween punch =
        Tween::PunchScale(node, {1, 1, 1}, 0.5f).SetDelay(1).OnComplete([&] { ++completions; });
    Tween scale = Tween::Scale(scene.CreateNode("Other"), {3, 3, 3}, 0.5f).SetDelay(1);
    Run(0.5f);
    // Only half the delay has passed, so the punch has not begun. Completing it must still leave
    // the node's own scale of 2, neither the push added to it nor a default.
    punch.Kill(true);
    EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2}));  // a punch ends at rest
    EXPECT_EQ(completions, 1);
    scale.Kill(true);
    // No pointer to the second node was kept, so it is fetched as the scene's second root.
    EXPECT_EQ(scene.root(1)->localScale(), (Vec3{3, 3, 3}));
}

TEST_F(TweenTest, PunchReturnsExactlyToRest) {
    // Rest differs on each axis and the push has a negative part, so mixed-up axes or a lost sign
    // would show in the final comparison.
    const Vec3 rest{1.5f, 2, 0.5f};
    const Vec3 push{0.2f, 0.4f, -0.1f};
    for (int vibrato : {0, 1, 6, 10}) {
        for (float elasticity : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE("vibrato " + std::to_string(vibrato) + " elasticity " +
                         std::to_string(elasticity));
            node->SetLocalScale(rest);
            Tween::PunchScale(node, push, 0.5f, vibrato, elasticity);
            float highest = rest.y, lowest = rest.y;
            // 30 frames cover the 0.5 s punch. With vibrato 10 a swing lasts three frames on
            // average, so the crest can fall between two samples, hence the wider tolerance from
            // vibrato 6 up.
            for (int i = 0; i < 30; ++i) {
                TweenSystem::Update(kFrame, kFrame);
                highest = std::fmax(highest, node->localScale().y);
                lowest = std::fmin(lowest, node->localScale().y);
            }
            EXPECT_EQ(node->localScale(), rest);
            // Frames sample the curve, so the crest is seen only roughly.
            EXPECT_NEAR(highest - rest.y, push.y, push.y * (vibrato >= 6 ? 0.25f : 0.05f));
            if (elasticity == 0 || vibrato == 0) {
                // Elasticity 0 removes the swing to the far side and vibrato 0 has none, so y must
                // not drop below rest.
                EXPECT_GE(lowest, rest.y);
            } else if (elasticity == 1) {
                // At full elasticity y must fall below 2 - 0.4 * 0.2 = 1.92. The bound is loose
                // because the swings shrink and frames can miss the lowest point. Elasticity 0.5
                // gets no bound here.
                EXPECT_LT(lowest, rest.y - push.y * 0.2f);
            }
        }
    }
}

TEST_F(TweenTest, PunchWaveShape) {
    // For vibrato 6 the first crest is at 1/24, the first swing back is sampled at 3/24 and the
    // full swing ends at 1/6. Elasticity scales only the part below zero: 0 flattens it and 0.5
    // halves it.
    for (int vibrato : {1, 6, 10}) {
        SCOPED_TRACE(vibrato);
        EXPECT_EQ(PunchWave(0, vibrato, 1), 0);
        EXPECT_EQ(PunchWave(1, vibrato, 1), 0);
        EXPECT_FLOAT_EQ(PunchWave(1.0f / (4 * vibrato), vibrato, 1), 1);  // first crest
        // vibrato full swings: a zero crossing after every half oscillation.
        EXPECT_NEAR(PunchWave(1.0f / vibrato, vibrato, 1), 0, 1e-5f);
        EXPECT_LT(PunchWave(3.0f / (4 * vibrato), vibrato, 1), 0);
        EXPECT_EQ(PunchWave(3.0f / (4 * vibrato), vibrato, 0), 0);
        EXPECT_FLOAT_EQ(PunchWave(3.0f / (4 * vibrato), vibrato, 0.5f),
                        PunchWave(3.0f / (4 * vibrato), vibrato, 1) / 2);
    }
}

TEST_F(TweenTest, PunchAfterACompletedPunchStartsFromRest) {
    node->SetLocalScale({1, 1, 1});
    Tween first = Tween::PunchScale(node, {0.5f, 0.5f, 0.5f}, 0.5f, 6, 1);
    Run(0.05f);
    ASSERT_NE(node->localScale(), (Vec3{1, 1, 1}));
    // Completing puts the scale back to rest before the second punch is made. Otherwise the second
    // would take the displaced scale as its rest and end there.
    first.Kill(true);
    Tween second = Tween::PunchScale(node, {0.5f, 0.5f, 0.5f}, 0.5f, 6, 1);
    // Making a punch must not move the node by itself.
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
    Run(0.5f);
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, JumpRisesPowerAboveTheLineWithTheEaseOnTheWholeJump) {
    // The arc adds 4p(1 - p) * power to the straight line, where p is the progress within one hop.
    // At p = 0.25 with power 2 that is 1.5, and with two hops a quarter of the whole jump is
    // already the middle of the first.
    struct Case {
        Ease ease;
        int jumps;
        float at;  // seconds of a 1 s jump
        Vec3 expected;
    } cases[] = {
        // From (0,1,0) to (4,1,2), power 2.
        {Ease::Linear, 1, 0.5f, {2, 3, 1}},  // apex in the middle
        {Ease::Linear, 1, 0.25f, {1, 1 + 1.5f, 0.5f}},
        {Ease::InQuad, 1, 0.5f, {1, 1 + 1.5f, 0.5f}},  // eased progress 0.25 for both axes
        {Ease::Linear, 2, 0.25f, {1, 3, 0.5f}},        // apex of the first of two hops
        {Ease::Linear, 2, 0.5f, {2, 1, 1}},            // between the hops: on the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " jumps " + std::to_string(c.jumps) + " at " +
                     std::to_string(c.at));
        // Rows share the node, so each one starts again from the same point.
        node->SetPosition({0, 1, 0});
        Tween t = Tween::Jump(node, {4, 1, 2}, 2, c.jumps, 1).SetEase(c.ease);
        Run(c.at);
        ExpectVecNear(node->position(), c.expected);
        Run(1 - c.at);
        EXPECT_EQ(node->position(), (Vec3{4, 1, 2}));
        EXPECT_FALSE(t.IsActive());
    }
    EXPECT_FLOAT_EQ(JumpArc(0.5f, 1, 2), 2);
    // Three full hops end back on the line, so the arc adds exactly nothing at the target.
    EXPECT_EQ(JumpArc(1, 3, 2), 0);
}

TEST_F(TweenTest, JumpBetweenHeightsEndsOnTarget) {
    node->SetPosition({0, 3, 0});
    Tween::Jump(node, {1, 0, 0}, 0.5f, 1, 0.4f).SetEase(Ease::OutQuad);
    float highest = 0;
    for (int i = 0; i < 24; ++i) {
        TweenSystem::Update(kFrame, kFrame);
        highest = std::fmax(highest, node->position().y);
    }
    EXPECT_EQ(node->position(), (Vec3{1, 0, 0}));
    // The line falls from 3 to 0 and the arc adds at most 0.5, so their sum cannot pass 3.5.
    EXPECT_LE(highest, 3.5f);
}

TEST_F(TweenTest, DelayWaitsThenStartsFromWhereTheTargetIsThen) {
    int updates = 0;
    Tween t =
        Tween::LocalMove(node, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] {
            ++updates;
        });
    Run(0.25f);
    EXPECT_EQ(node->localPosition(), (Vec3{}));
    EXPECT_FALSE(t.IsStarted());
    EXPECT_EQ(updates, 0);
    node->SetLocalPosition({6, 0, 0});  // moved by something else meanwhile
    Run(0.25f);                         // the delay is over on the last of these frames
    EXPECT_TRUE(t.IsStarted());
    // The step that ends the delay already counts as an update, though no time of the move itself
    // has passed yet.
    EXPECT_EQ(updates, 1);
    Run(0.5f);
    // Half of the way from 6 to 10. Had the start been read when the tween was made, x would be 5.
    EXPECT_NEAR(node->localPosition().x, 8, 1e-4f);
    // 30 steps in half a second, plus the one that ended the delay.
    EXPECT_EQ(updates, 31);
    Run(0.5f);
    EXPECT_EQ(node->localPosition().x, 10);
}

TEST_F(TweenTest, GameTimeTweensWaitWhileTimeIsStoppedAndUnscaledOnesRun) {
    Node* other = scene.CreateNode("Other");
    Tween game = Tween::Scale(node, {2, 2, 2}, 0.5f);
    Tween unscaled = Tween::Scale(other, {2, 2, 2}, 0.5f).SetTimeMode(TimeMode::Unscaled);
    Run(1, /*gameTimeStopped=*/true);
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(game.IsActive());
    EXPECT_EQ(other->localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(unscaled.IsActive());
    // The stopped second must not have counted, but the tween must still be alive to use this half
    // second.
    Run(0.5f);
    EXPECT_EQ(node->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, CallbacksRunOncePerStepAndOnceAtTheEnd) {
    int updates = 0, completions = 0;
    // Declared before the tween is built, so the completion callback can capture the handle by
    // reference and read it once it is assigned.
    Tween t;
    t = Tween::Scale(node, {2, 2, 2}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completions;
        EXPECT_FALSE(t.IsActive());  // already over when told
    });
    Run(1);
    // 0.5 s is 30 steps, and the other half of the run must add none.
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SnappingRoundsEveryValue) {
    for (bool snapping : {false, true}) {
        std::vector<float> seen;
        Tween::Value(0, 10, 1, [&](float v) { seen.push_back(v); })
            .SetEase(Ease::Linear)
            .SetSnapping(snapping);
        Run(1);
        ASSERT_EQ(seen.size(), 60u);
        bool fractional = false;
        // Without snapping the value grows by 10 / 60 a step, so fractions are certain to appear.
        // With snapping a single one is a failure.
        for (float v : seen) fractional |= v != std::round(v);
        EXPECT_EQ(fractional, !snapping);
        EXPECT_EQ(seen.back(), 10);
    }
}

TEST_F(TweenTest, FloatReadsItsStartWhenItStarts) {
    float scale = 1;
    Tween::Float([&] { return scale; }, [&](float v) { scale = v; }, 0, 0.3f)
        .SetDelay(0.1f)
        .SetEase(Ease::Linear);
    scale = 0.6f;  // changed before the tween starts
    Run(0.1f);
    // One step over half of the 0.3 s takes 0.6 to 0.3. A start read at creation would be 1 and
    // give 0.5.
    TweenSystem::Update(0.15f, 0.15f);
    EXPECT_NEAR(scale, 0.3f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstStep) {
    int completions = 0;
    Tween t = Tween::Scale(node, {4, 4, 4}, 0).OnComplete([&] { ++completions; });
    // Even with no duration the end is written by a step, not by the call that makes the tween.
    EXPECT_EQ(node->localScale(), (Vec3{1, 1, 1}));
    TweenSystem::Update(kFrame, kFrame);
    EXPECT_EQ(node->localScale(), (Vec3{4, 4, 4}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine::test
