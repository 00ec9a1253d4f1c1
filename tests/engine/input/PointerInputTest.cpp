/*
 * Checks how pointer events that arrive between frames are turned into one stable state per frame.
 * Press, Move and Release queue up, and BeginFrame takes events up to the point where a second
 * press would fall into the same frame, leaving the rest for later. The UI may claim a press after
 * BeginFrame in the frame of its down, and the claim then follows that press to its up. The last
 * tests run the same steps through the engine's frame loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerInput.h"

namespace engine::test {
namespace {

// One frame of a script: the feeds before it, and what the game must then read.
struct Frame {
    std::string feeds;  // "p" press, "m" move, "r" release; each press/move takes the next point
    // down and up mark the frame in which the change happened, and held covers the frames in
    // between. A tap within one frame sets all three, although the pointer is already released
    // when the frame reads it.
    bool down, held, up;
    Vec2 position;
};

struct Script {
    const char* name;
    std::vector<Frame> frames;
};

// nextX is passed by reference so that points keep counting across the frames of a script. A press
// that gets ignored still uses up a point: "pp" feeds 10 and 20, and the position stays at 10.
void Feed(PointerInput& pointer, const std::string& feeds, float& nextX) {
    for (char f : feeds) {
        if (f == 'p') pointer.Press(nextX, nextX + 1);
        if (f == 'm') pointer.Move(nextX, nextX + 1);
        if (f == 'r') pointer.Release();
        if (f != 'r') nextX += 10;
    }
}

// A frame can show a down followed by an up, but not an up followed by a down. So "rp" during a
// hold shows the up first, still at (10, 11), and the press at (20, 21) comes with the next frame.
// In "rpm" the move waits behind that press, which then appears at (30, 31).
TEST(PointerInputTest, FramesSeeEdgesInOrderAndNothingIsLost) {
    // Points are fed as (10, 11), (20, 21), ... in the order of the script.
    const Script scripts[] = {
        {"idle", {{"", false, false, false, {0, 0}}}},
        {"press, hold, release",
         {{"p", true, true, false, {10, 11}},
          {"", false, true, false, {10, 11}},
          {"m", false, true, false, {20, 21}},
          {"r", false, false, true, {20, 21}},
          {"", false, false, false, {20, 21}}}},
        {"tap inside one frame",
         {{"pr", true, true, true, {10, 11}}, {"", false, false, false, {10, 11}}}},
        {"release then press in one frame waits for the next",
         {{"p", true, true, false, {10, 11}},
          {"rp", false, false, true, {10, 11}},
          {"", true, true, false, {20, 21}},
          {"", false, true, false, {20, 21}}}},
        {"two taps in one frame become two frames",
         {{"prpr", true, true, true, {10, 11}},
          {"", true, true, true, {20, 21}},
          {"", false, false, false, {20, 21}}}},
        {"moves after a deferred press stay behind it",
         {{"p", true, true, false, {10, 11}},
          {"rpm", false, false, true, {10, 11}},
          {"", true, true, false, {30, 31}}}},
        {"hover moves without a press",
         {{"m", false, false, false, {10, 11}}, {"mm", false, false, false, {30, 31}}}},
        {"repeated press and stray release are ignored",
         {{"r", false, false, false, {0, 0}},
          {"pp", true, true, false, {10, 11}},
          {"p", false, true, false, {10, 11}},
          {"rr", false, false, true, {10, 11}}}},
    };
    for (const Script& script : scripts) {
        // A new pointer and a new point counter for each script keep the scripts independent.
        PointerInput pointer;
        float nextX = 10;
        for (size_t i = 0; i < script.frames.size(); ++i) {
            const Frame& f = script.frames[i];
            SCOPED_TRACE(std::string(script.name) + ", frame " + std::to_string(i));
            Feed(pointer, f.feeds, nextX);
            // The feeds must come before this call, which is what makes them visible to the reads
            // below.
            pointer.BeginFrame();
            EXPECT_EQ(pointer.down(), f.down);
            EXPECT_EQ(pointer.held(), f.held);
            EXPECT_EQ(pointer.up(), f.up);
            EXPECT_EQ(pointer.position(), f.position);
        }
    }
}

// Claiming does not hide the press: down, held and up read the same as without a claim, and
// pressClaimed tells gameplay to leave it alone. The claim still holds in the frame of the up and
// is gone in the next. With "rp" after a claimed press, the up frame reads claimed and the
// deferred down reads unclaimed.
TEST(PointerInputTest, AClaimedPressIsTheUisFromItsDownThroughItsUp) {
    // One frame: the feeds before it, the UI's claims in it, and what gameplay then reads.
    struct ClaimFrame {
        std::string feeds;  // as in Frame
        int claims;         // ClaimPress calls in the frame
        bool down, held, up, claimed;
    };
    struct ClaimScript {
        const char* name;
        std::vector<ClaimFrame> frames;
    };
    const ClaimScript scripts[] = {
        {"claimed on its down, through held frames and the up frame",
         {{"p", 1, true, true, false, true},
          {"", 0, false, true, false, true},
          {"m", 0, false, true, false, true},
          {"r", 0, false, false, true, true},
          {"", 0, false, false, false, false}}},
        {"the next press starts unclaimed",
         {{"p", 1, true, true, false, true},
          {"r", 0, false, false, true, true},
          {"p", 0, true, true, false, false},
          {"", 0, false, true, false, false},
          {"r", 0, false, false, true, false}}},
        {"press and release in one frame",
         {{"pr", 1, true, true, true, true}, {"", 0, false, false, false, false}}},
        {"a press deferred behind a claimed release starts unclaimed",
         {{"p", 1, true, true, false, true},
          {"rp", 0, false, false, true, true},
          {"", 0, true, true, false, false}}},
        {"two taps in one frame: the second waits and starts unclaimed",
         {{"prpr", 1, true, true, true, true},
          {"", 0, true, true, true, false},
          {"", 0, false, false, false, false}}},
        {"an unclaimed press, then a claimed one",
         {{"p", 0, true, true, false, false},
          {"r", 0, false, false, true, false},
          {"p", 1, true, true, false, true},
          {"r", 0, false, false, true, true}}},
        {"claimed twice in the frame of the down",
         {{"p", 2, true, true, false, true}, {"r", 0, false, false, true, true}}},
    };
    for (const ClaimScript& script : scripts) {
        PointerInput pointer;
        float nextX = 10;
        for (size_t i = 0; i < script.frames.size(); ++i) {
            const ClaimFrame& f = script.frames[i];
            SCOPED_TRACE(std::string(script.name) + ", frame " + std::to_string(i));
            Feed(pointer, f.feeds, nextX);
            pointer.BeginFrame();
            // Claims are made after BeginFrame, once the down can be seen. A second claim in the
            // same frame changes nothing.
            for (int c = 0; c < f.claims; ++c) pointer.ClaimPress();
            EXPECT_EQ(pointer.down(), f.down);
            EXPECT_EQ(pointer.held(), f.held);
            EXPECT_EQ(pointer.up(), f.up);
            EXPECT_EQ(pointer.pressClaimed(), f.claimed);
        }
    }
}

TEST(PointerInputTest, ResetDropsAClaim) {
    PointerInput pointer;
    pointer.Press(1, 2);
    pointer.BeginFrame();
    pointer.ClaimPress();
    ASSERT_TRUE(pointer.pressClaimed());
    // The press is neither released nor followed by another frame, so it is Reset itself that ends
    // the claim.
    pointer.Reset();
    EXPECT_FALSE(pointer.pressClaimed());
    pointer.Press(1, 2);
    pointer.BeginFrame();
    // The new press must not inherit the claim made before the reset.
    EXPECT_FALSE(pointer.pressClaimed());
}

TEST(PointerInputTest, AClaimOutsideTheFrameOfADownIsAMistake) {
#if !ENGINE_ASSERTS_ENABLED || !GTEST_HAS_DEATH_TEST
    // The test needs both the engine's check and the ability to run death tests; without either
    // one it is reported as skipped.
    GTEST_SKIP() << "checks are compiled out of this build";
#else
    struct Case {
        const char* name;
        std::string feeds;  // frames, split by '|'; the claim comes in the last
    };
    const Case cases[] = {
        {"no press at all", ""},
        {"a held frame", "p|"},
        {"the frame of the up", "p|r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerInput pointer;
        float nextX = 10;
        size_t start = 0;
        // Plays one frame per part, so "p|" gives a frame with a press and then an empty one, and
        // "" gives a single empty frame. For the last part find returns npos, and substr cuts the
        // oversized length at the end of the string.
        for (;;) {
            const size_t bar = c.feeds.find('|', start);
            Feed(pointer, c.feeds.substr(start, bar - start), nextX);
            pointer.BeginFrame();
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        // The claim runs in a child process, so the abort does not end the test run, and the
        // message is matched against what the child prints.
        EXPECT_DEATH(pointer.ClaimPress(), "assertion failed: PointerInput::ClaimPress outside");
    }
#endif
}

TEST(PointerInputTest, FeedsWaitForTheFrameAndResetDropsThem) {
    PointerInput pointer;
    pointer.Press(5, 6);
    EXPECT_FALSE(pointer.down()) << "nothing changes before the frame begins";
    EXPECT_FALSE(pointer.held());
    // The press is still queued here. Reset throws it away, so the next frame shows neither an
    // edge nor a new position.
    pointer.Reset();
    pointer.BeginFrame();
    EXPECT_FALSE(pointer.down());
    EXPECT_FALSE(pointer.held());
    EXPECT_EQ(pointer.position(), (Vec2{0, 0}));
}

TEST(PointerInputTest, TheFrameLoopLatchesThePrimaryPointer) {
    Engine::Reset();
    PointerInput& pointer = PointerInput::Primary();
    // The primary pointer is shared by the whole process, so it is cleared before use and again at
    // the end, where the press is still held.
    pointer.Reset();
    int system = PointerInput::AttachToFrameLoop();
    EXPECT_EQ(PointerInput::AttachToFrameLoop(), system) << "installed once, however often asked";
    pointer.Press(100, 200);
    // No direct BeginFrame call is needed here: the attached system makes the queued press visible
    // during the step.
    Engine::Step(1.0f / 60);
    EXPECT_TRUE(pointer.down());
    EXPECT_EQ(pointer.position(), (Vec2{100, 200}));
    Engine::Step(1.0f / 60);
    EXPECT_FALSE(pointer.down());
    EXPECT_TRUE(pointer.held());
    pointer.Reset();
    Engine::Reset();
}

TEST(PointerInputTest, TheUiRouterClaimsAfterThePollAndBeforeAnyUpdate) {
    Engine::Reset();
    PointerInput pointer;
    // The router is installed before the poll, yet runs after it: the orders decide.
    bool routerSawDown = false;
    const Engine::SystemId router =
        Engine::AddSystem(FramePhase::Input, SystemOrder::UiPointerRouting, [&] {
            // If the router ran before the poll, the queued press would not be visible yet, down
            // would be false and no claim would be made. The test on down also keeps ClaimPress
            // within the one frame where it is allowed.
            routerSawDown = pointer.down();
            if (pointer.down()) pointer.ClaimPress();
        });
    const Engine::SystemId poll = Engine::AddSystem(FramePhase::Input, SystemOrder::PointerPoll,
                                                    [&] { pointer.BeginFrame(); });
    pointer.Press(10, 20);
    Engine::Step(1.0f / 60);
    // Both systems hold references to local variables, so they are removed before those go out of
    // scope.
    Engine::RemoveSystem(router);
    Engine::RemoveSystem(poll);
    EXPECT_TRUE(routerSawDown);
    EXPECT_TRUE(pointer.pressClaimed());
    Engine::Reset();
}

}  // namespace
}  // namespace engine::test
