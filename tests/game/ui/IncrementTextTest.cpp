// The counting label: what it shows on the way, its clock, and that counting allocates nothing.
#include <gtest/gtest.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/IncrementText.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace widgets_test {
namespace {

// The label and the counter sit on the same node, and the counter is handed its label through
// Configure. A test then calls SetValue to start a count and steps frames of a chosen length, so
// that the shown text can be worked out exactly.
class IncrementTextTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        LoadCanvas([&](Node* root) {
            node = engine::ui::test::Box(root, "Score", {0, 0}, {600, 120});
            label = node->AddComponent<engine::ui::Text>("start");
            counter = node->AddComponent<IncrementText>();
        });
    }
    std::string Shown() const { return label->text(); }

    Node* node = nullptr;
    engine::ui::Text* label = nullptr;
    IncrementText* counter = nullptr;
};

TEST_F(IncrementTextTest, CountsToTheTargetShowingTruncatedWholeNumbers) {
    counter->Configure(label, 1.0f, engine::Ease::Linear, "", "");
    counter->SetValue(0, 10);
    Frames(1, 0.5f);
    EXPECT_EQ(Shown(), "5");
    Frames(1, 0.499f);  // 9.99
    EXPECT_EQ(Shown(), "9");
    // The three frames add up to the full second, so the target itself is shown and the count is
    // over.
    Frames(1, 0.001f);
    EXPECT_EQ(Shown(), "10");
    EXPECT_FALSE(counter->counting());
}

TEST_F(IncrementTextTest, PutsTheTextsAroundTheNumberAndTruncatesTowardZero) {
    struct Case {
        float from, to, fraction;
        const char* before;
        const char* after;
        const char* midway;
        const char* end;
    };
    // The fraction is also the time in seconds, as each count lasts one second: 0 to 250 at 0.5
    // gives 125. The large case also checks that 750000 is written as plain digits.
    const Case cases[] = {
        {5, 0, 0.3f, "x", " left", "x3 left", "x0 left"},  // 3.5 counting down
        {0, -3, 0.85f, "", "", "-2", "-3"},                // -2.55 toward zero
        {0, 250, 0.5f, "+", "", "+125", "+250"},
        {1000000, 0, 0.25f, "", " pts", "750000 pts", "0 pts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        counter->Configure(label, 1.0f, engine::Ease::Linear, c.before, c.after);
        counter->SetValue(c.from, c.to);
        Frames(1, c.fraction);
        EXPECT_EQ(Shown(), c.midway);
        // This frame runs past the end of the count, which must stop at the target and not
        // overshoot it.
        Frames(1, 1.0f);
        EXPECT_EQ(Shown(), c.end);
    }
}

TEST_F(IncrementTextTest, CountsOnUnscaledTimeWhileTheGameIsPaused) {
    counter->Configure(label, 0.5f, engine::Ease::OutQuad, "", "");
    engine::Time::SetTimeScale(0);
    counter->SetValue(0, 40);
    // Half of the 0.5 seconds has passed. Out-quad gives 1 - 0.5 * 0.5 = 0.75 of the way there, so
    // about 30 of 40, while a linear count would show only 20.
    Seconds(0.25f);
    const int midway = std::stoi(Shown());
    EXPECT_GT(midway, 20) << "out-quad is past half way at half time";
    EXPECT_LT(midway, 40);
    Seconds(0.3f);
    EXPECT_EQ(Shown(), "40");
}

TEST_F(IncrementTextTest, ANewCountReplacesTheOneUnderWay) {
    counter->Configure(label, 1.0f, engine::Ease::Linear, "", "");
    counter->SetValue(0, 100);
    Frames(1, 0.5f);
    ASSERT_EQ(Shown(), "50");
    counter->SetValue(50, 10);
    Frames(1, 0.5f);
    EXPECT_EQ(Shown(), "30");
    // By now 1.1 seconds have passed since the second count began, and the first would have
    // reached 100, so a leftover writer would show up here.
    Frames(1, 0.6f);
    EXPECT_EQ(Shown(), "10") << "the first count no longer writes";
    Frames(10);
    EXPECT_EQ(Shown(), "10");
}

TEST_F(IncrementTextTest, CountingAllocatesNothingPerFrame) {
    for (const char* after : {"", " coins"}) {
        SCOPED_TRACE(after);
        counter->Configure(label, 10.0f, engine::Ease::Linear, "", after);
        counter->SetValue(0, 12345678);  // eight digits, exact in a float
        Frames(3);  // first texts and layouts at full length
        engine::bench::AllocationScope scope;
        Frames(30);
        EXPECT_EQ(scope.count(), 0u);
        // Proves that the measured frames were really counting: a finished count would allocate
        // nothing either.
        EXPECT_TRUE(counter->counting());
    }
}

TEST_F(IncrementTextTest, OutlivesItsLabelAndEndsWithItsNode) {
    counter->Configure(label, 1.0f, engine::Ease::Linear, "", "");
    counter->SetValue(0, 10);
    Frames(2);
    // Pins the number of running tweens at one, so that the zero at the end means this count was
    // removed.
    ASSERT_EQ(engine::TweenSystem::activeCount(), 1u);
    // Only the text component goes; the node and the counter on it live on.
    engine::Engine::DestroyImmediate(label);
    Frames(2);  // no label to write to: the count goes on quietly
    EXPECT_TRUE(counter->counting());
    engine::Engine::DestroyImmediate(node);
    Frames(2);
    EXPECT_EQ(engine::TweenSystem::activeCount(), 0u) << "the count ended with its component";
}

}  // namespace
}  // namespace widgets_test
