/*
 * Turns a span of time into a whole number of engine steps that all receive the same frame time,
 * without reading a clock.
 */
#include "engine/platform/HeadlessDriver.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

HeadlessDriver::HeadlessDriver(float frameSeconds) { SetFrameSeconds(frameSeconds); }

// Zero, negative and NaN times all fail the comparison and become 1/60 s, so RunSeconds passes
// FramesFor a positive divisor.
void HeadlessDriver::SetFrameSeconds(float seconds) { frameSeconds_ = seconds > 0 ? seconds : 1.0f / 60.0f; }

void HeadlessDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Step(frameSeconds_);
}

int HeadlessDriver::FramesFor(double seconds, float frameSeconds) {
    if (seconds <= 0) return 0;
    return static_cast<int>(std::llround(seconds / frameSeconds));
}

int HeadlessDriver::RunSeconds(double seconds) {
    int frames = FramesFor(seconds, frameSeconds_);
    RunFrames(frames);
    return frames;
}

}  // namespace engine
