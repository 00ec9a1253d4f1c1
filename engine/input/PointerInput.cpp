#include "engine/input/PointerInput.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

namespace engine {

PointerInput::PointerInput() { queue.reserve(64); }

PointerInput& PointerInput::Primary() {
    static PointerInput pointer;
    return pointer;
}

int PointerInput::AttachToFrameLoop() {
    // Once only: a second hook would latch every frame twice and lose presses.
    static const int id = Engine::AddSystem(FramePhase::Input, SystemOrder::PointerPoll,
                                            [] { Primary().BeginFrame(); });
    return id;
}

void PointerInput::Press(float x, float y) { queue.push_back({Kind::Press, {x, y}}); }

void PointerInput::Move(float x, float y) {
    // Only the last of several moves in a row matters.
    if (!queue.empty() && queue.back().kind == Kind::Move) {
        queue.back().position = {x, y};
        return;
    }
    queue.push_back({Kind::Move, {x, y}});
}

void PointerInput::Release() { queue.push_back({Kind::Release, {}}); }

void PointerInput::ClaimPress() {
    ENGINE_ASSERT(
        downThisFrame,
        "PointerInput::ClaimPress outside the frame of a down; claim when down() is true");
    if (downThisFrame) claimed = true;
}

void PointerInput::BeginFrame() {
    // A claim lasts through the frame of its release; a new press starts unclaimed.
    if (!pressed) claimed = false;
    downThisFrame = false;
    upThisFrame = false;
    size_t used = 0;
    for (; used < queue.size(); ++used) {
        const Feed& feed = queue[used];
        if (feed.kind == Kind::Press) {
            if (pressed) continue;
            if (upThisFrame) break;  // the next frame's press
            pressed = true;
            downThisFrame = true;
            latchedPosition = feed.position;
        } else if (feed.kind == Kind::Move) {
            latchedPosition = feed.position;
        } else if (pressed) {
            pressed = false;
            upThisFrame = true;
        }
    }
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(used));
}

void PointerInput::Reset() {
    queue.clear();
    pressed = downThisFrame = upThisFrame = claimed = false;
    latchedPosition = {};
}

}  // namespace engine
