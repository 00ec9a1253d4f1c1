#pragma once
// The primary pointer (mouse button 0, or the first touch) as game code reads it in a frame.
//
//   // A platform, the headless driver or a test script, at any time between frames:
//   PointerInput& pointer = PointerInput::Primary();
//   pointer.Press(540, 960);  pointer.Move(560, 900);  pointer.Release();
//   // The frame loop's input phase (PointerInput::AttachToFrameLoop installs this):
//   pointer.BeginFrame();
//   // Game code during the frame:
//   if (pointer.down()) ...   if (pointer.held()) ...   if (pointer.up()) ...
//
// A press can belong to the user interface instead of the world behind it. The UI's pointer
// router runs in the input phase right after the poll (SystemOrder::UiPointerRouting) and claims
// a press that lands on one of its elements, in the frame of its down:
//   if (pointer.down() && hitSomething) pointer.ClaimPress();
// Gameplay then leaves that press alone, from its down through its up:
//   if (pointer.pressClaimed()) return;
// The claim ends with the release; the next press starts unclaimed.
//
// Positions are pixels with the origin at the bottom-left of the screen; platforms whose origin
// is the top-left flip y before feeding. Feeds are queued and take effect at BeginFrame, in order.
// A press and its release within one frame are both seen (down, held and up together). Within a
// frame the game always sees down before up: once a frame has taken a release, a later press and
// what follows it wait for the next frame, so a quick release-press is never reordered or lost.

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class PointerInput {
public:
    PointerInput();

    // The pointer the game reads; fed by whichever platform runs.
    static PointerInput& Primary();
    // Installs Primary().BeginFrame() in the frame loop's input phase, once however often it is
    // called; returns the system id.
    static int AttachToFrameLoop();

    // Feeds. A press while already pressed, or a release while not pressed, is ignored.
    void Press(float x, float y);
    void Move(float x, float y);
    void Release();

    // Applies the queued feeds for the frame about to run.
    void BeginFrame();

    bool down() const { return downThisFrame; }  // went down in this frame
    bool held() const { return pressed || downThisFrame; }  // down at any point of this frame
    bool up() const { return upThisFrame; }  // went up in this frame
    Vec2 position() const { return latchedPosition; }

    // Only in the frame of a down (a later claim is a mistake: gameplay may have taken the press
    // already): the press belongs to the UI until it is released.
    void ClaimPress();
    // True from the frame of a claimed down through the frame of its up.
    bool pressClaimed() const { return claimed; }

    // Drops queued feeds and every state, as at start-up (tests, scene resets).
    void Reset();

private:
    enum class Kind { Press, Move, Release };
    struct Feed {
        Kind kind;
        Vec2 position;
    };

    std::vector<Feed> queue;  // keeps its capacity from frame to frame
    bool pressed = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
    bool claimed = false;
    Vec2 latchedPosition;
};

}  // namespace engine
